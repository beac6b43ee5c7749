// The walkers with a behaviour of their own: teleports, the dazed hybrid, the whip and the
// force field.
#include "enemies/logic/LogicFixture.h"
#include "engine/ParticleEmitter.h"

namespace ok::test {
namespace {

// What differs between the teleporting kinds: the wait between landing and walking on, and the
// sound slots for vanishing and reappearing, which may be the same.
struct TeleportCase {
    const char* name;
    EnemyType type;
    float resumeDelay;
    const char* soundOut;
    const char* soundIn;
};

class Teleport : public LogicFixture, public ::testing::WithParamInterface<TeleportCase> {};

TEST_P(Teleport, StopsVanishesJumpsTwoToFourUnitsAndWalksOnAfterItsDelay) {
    const TeleportCase& c = GetParam();
    Enemy& enemy = Spawn(c.type, 3.0f);
    enemy.pausesEveryNumSeconds = 0.3f;
    const float stopLength = enemy.pausesForDuration;
    ASSERT_GE(stopLength, c.resumeDelay);  // the template's stop makes one jump per stop

    ASSERT_TRUE(RunUntil([&] { return enemy.paused; }, 1.0f));
    EXPECT_EQ(enemy.EnemyView()->GetAnimator()->CurrentState(), "TeleportOut");
    EXPECT_EQ(battle.Count(c.soundOut), 1);
    // The next interval is drawn as the stop begins, so the 0.3 s set above is already gone.
    EXPECT_GE(enemy.pausesEveryNumSeconds, 2.15f);
    EXPECT_LE(enemy.pausesEveryNumSeconds, 3.0f);
    const float stoppedAt = simTime;
    const float before = enemy.distance;
    // A paused enemy does not walk, so the first growth in distance is the jump itself.
    ASSERT_TRUE(RunUntil([&] { return enemy.distance > before; }, 2.0f));
    EXPECT_NEAR(simTime - stoppedAt, stopLength, 2 * kStep);
    const float jump = enemy.distance - before;
    EXPECT_GE(jump, 2.0f);
    EXPECT_LE(jump, 4.0f);
    // The path runs along x from 0 and Spawn cleared the random offset, so x equals the distance.
    // A view that caught up only later would fail here.
    EXPECT_NEAR(enemy.ObjectPosition().x, enemy.distance, 1e-4f);  // placed at once
    // The wizards use one slot both ways and have played it twice by now; the robot has a slot for
    // each way.
    EXPECT_EQ(battle.Count(c.soundIn), std::string(c.soundIn) == c.soundOut ? 2 : 1);
    EXPECT_TRUE(enemy.paused);

    const float teleportedAt = simTime;
    ASSERT_TRUE(RunUntil([&] { return !enemy.paused; }, 2.0f));
    EXPECT_NEAR(simTime - teleportedAt, c.resumeDelay, 2 * kStep);
    EXPECT_FLOAT_EQ(enemy.distance, before + jump);  // one jump per stop
    Run(0.2f);
    EXPECT_GT(enemy.distance, before + jump);
    EXPECT_TRUE(enemy.EnemyView()->GetAnimator()->IsInState("Walk"));
}

TEST_P(Teleport, NeverTeleportsWithinFourAndAHalfUnitsOfTheRecipe) {
    // The enemy starts at 15.6 of 20. The limit of 4.5 units is more than the longest jump of 4,
    // so no jump can carry an enemy past the end.
    Enemy& enemy = Spawn(GetParam().type, path.Length() - 4.4f);
    enemy.pausesEveryNumSeconds = 0.1f;
    float last = enemy.distance;
    while (enemy.IsSpawned() && simTime < 10.0f) {
        Frame();
        // The frame may have taken the enemy off the path, and its distance then no longer belongs
        // to this walk.
        if (!enemy.IsSpawned()) break;
        EXPECT_FALSE(enemy.paused);
        // Walking covers about 0.021 units a frame and a jump at least 2, so 0.1 tells them apart
        // clearly.
        EXPECT_LT(enemy.distance - last, 0.1f);
        last = enemy.distance;
    }
    EXPECT_TRUE(ctrl.HasEnemyReachedGoal());  // walked the last stretch on foot
}

TEST_P(Teleport, TheSparklesBurstAsTheBodyVanishesAndReappears) {
    Enemy& enemy = Spawn(GetParam().type, 3.0f);
    enemy.pausesEveryNumSeconds = 0.1f;
    GameObject* fx = enemy.GetGameObject().Find("TeleportFX");
    ASSERT_NE(fx, nullptr);
    auto* particles = fx->GetComponent<ParticleEmitter>();
    ASSERT_NE(particles, nullptr);
    ASSERT_TRUE(RunUntil([&] { return enemy.paused; }, 1.0f));
    Run(0.2f);
    // The total only grows, so the burst at vanishing becomes the baseline that the one at
    // reappearing has to exceed.
    const uint64_t vanished = particles->BurstTotal();
    EXPECT_GT(vanished, 0u);
    const float before = enemy.distance;
    ASSERT_TRUE(RunUntil([&] { return enemy.distance > before + 1.0f; }, 3.0f));
    Run(0.2f);
    EXPECT_GT(particles->BurstTotal(), vanished);
}

INSTANTIATE_TEST_SUITE_P(, Teleport,
                         ::testing::Values(TeleportCase{"Wizard", EnemyType::Wizard, 1.0f, "EnemyTeleport", "EnemyTeleport"},
                                           TeleportCase{"WizardMiniBoss", EnemyType::Wizard_MINIBOSS, 1.0f, "EnemyTeleport",
                                                        "EnemyTeleport"},
                                           TeleportCase{"CookieRobot", EnemyType::CookieRobot, 0.867f, "RobotTeleportOut",
                                                        "RobotTeleportIn"}),
                         [](const auto& info) { return std::string(info.param.name); });

class Walkers : public LogicFixture {};

TEST_F(Walkers, AHybridWalkingBackwardsTurnsAtDistanceOneAndStopsAtOnce) {
    Enemy& hybrid = Spawn(EnemyType::Hybrid, 1.1f);
    hybrid.directionSign = -1;
    // Rules out a stop by the timer, so the pause seen below can only come from the turn.
    hybrid.pausesEveryNumSeconds = 100.0f;
    ASSERT_TRUE(RunUntil([&] { return hybrid.directionSign == 1; }, 1.0f));
    EXPECT_LT(hybrid.distance, 1.0f);
    EXPECT_TRUE(hybrid.paused);
    EXPECT_EQ(hybrid.EnemyView()->GetAnimator()->CurrentState(), "Dazed");
}

TEST_F(Walkers, AHybridResumesAtANewPaceAndWalksBackOnlyFarEnoughFromThePortal) {
    // Drive its behaviour through many stops where it stands, far from and near the portal.
    for (const float at : {10.0f, 3.0f}) {
        Enemy& hybrid = Spawn(EnemyType::Hybrid, at);
        int backwards = 0;
        for (int stop = 0; stop < 60; ++stop) {
            // Distance and direction are put back for each round, because a resume may have turned
            // the hybrid round and the choice depends on where it stands.
            hybrid.distance = at;
            hybrid.directionSign = 1;
            hybrid.pauseTimer = hybrid.pausesEveryNumSeconds + 0.01f;
            // The timer is already past the interval, so an update with no time in it is enough to
            // trigger the stop. The behaviour is called directly, without the controller, so the
            // hybrid does not walk between rounds.
            hybrid.enemyLogic->Update(0.0f);  // stops
            ASSERT_TRUE(hybrid.paused);
            hybrid.enemyLogic->Update(hybrid.pausesForDuration + 0.01f);  // resumes
            ASSERT_FALSE(hybrid.paused);
            EXPECT_GE(hybrid.speedFactor, 1.0f);
            EXPECT_LE(hybrid.speedFactor, 2.0f);
            EXPECT_GE(hybrid.pausesEveryNumSeconds, 2.5f);
            EXPECT_LE(hybrid.pausesEveryNumSeconds, 3.5f);
            backwards += hybrid.directionSign < 0 ? 1 : 0;
        }
        if (at > 4.25f) {
            // One in three of 60 stops is about 20, and the bounds leave wide room on both sides
            // for chance.
            EXPECT_GT(backwards, 8) << "about one stop in three turns it round";
            EXPECT_LT(backwards, 35);
        } else {
            EXPECT_EQ(backwards, 0);
        }
        ctrl.ResetEnemies();
    }
}

TEST_F(Walkers, TheWhipDrivesEveryoneWithinOneUnitTheWhipperIncluded) {
    Enemy& indiana = Spawn(EnemyType::Indiana, 5.0f);
    Enemy& close = Spawn(EnemyType::Devil, 5.6f);
    Enemy& farOff = Spawn(EnemyType::Devil, 6.5f);
    ASSERT_TRUE(RunUntil([&] { return indiana.paused; }, 5.0f));
    const float stoppedAt = simTime;
    const float x = indiana.distance;
    // Everyone stands still so the distances hold while the whip comes down.
    close.paused = farOff.paused = true;
    // 0.6 is inside the whip's reach of one unit and 1.5 is outside it.
    close.distance = x + 0.6f;
    farOff.distance = x + 1.5f;
    EXPECT_EQ(indiana.EnemyView()->GetAnimator()->CurrentState(), "Whip");
    ASSERT_TRUE(RunUntil([&] { return battle.Count("IndianaWhipSound") > 0; }, 1.0f));
    EXPECT_FLOAT_EQ(indiana.indianaWhipSpeedFactor, 2.0f);
    EXPECT_FLOAT_EQ(close.indianaWhipSpeedFactor, 2.0f);
    // The boost starts at 3 s and may have run down by a step or two before it is read.
    EXPECT_NEAR(close.indianaWhipTimer, 3.0f, 2 * kStep);
    EXPECT_FLOAT_EQ(farOff.indianaWhipSpeedFactor, 1.0f);
    GameObject* fx = indiana.GetGameObject().Find("WhipFX");
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->ActiveSelf());

    ASSERT_TRUE(RunUntil([&] { return !indiana.paused; }, 2.0f));
    // The stop lasts as long as the whip clip, so a change to that clip's length changes the stop
    // as well.
    EXPECT_NEAR(simTime - stoppedAt, indiana.EnemyView()->GetAnimator()->ClipLength("Whip"), 3 * kStep);
    const float from = indiana.distance;
    Frame();
    // The whipper's own 3 s boost outlasts its stop, so it walks on at double pace.
    EXPECT_NEAR(indiana.distance - from, 2.0f * kStep, 1e-4f);
}

TEST_F(Walkers, AWhipCutShortByAnotherClipStillLetsTheExplorerWalkOn) {
    Enemy& indiana = Spawn(EnemyType::Indiana, 5.0f);
    ASSERT_TRUE(RunUntil([&] { return indiana.paused; }, 5.0f));
    // The jump clip replaces the whip clip, which then never reaches its end. A resume that waited
    // only for that end would leave the enemy standing for good.
    indiana.PlayJumpAnimation();  // a hit from a scale tower
    Run(0.1f);
    EXPECT_FALSE(indiana.paused);
}

TEST_F(Walkers, TheForceFieldShieldsForAboutTwoSecondsInEveryFiveAndOnlyThenIgnoresHits) {
    Enemy& enemy = Spawn(EnemyType::ForceField, 2.0f);
    enemy.paused = true;  // stays far from the recipe
    // About 1440 frames with a hit of 10 each, even at five times the damage, take no more than
    // 72,000. The enemy therefore survives, while a float of this size still shows a single hit.
    enemy.startHealth = enemy.health = 1e6f;
    GameObject* circle = enemy.GetGameObject().Find("ForceFieldCircle");
    ASSERT_NE(circle, nullptr);
    std::vector<float> phases;  // lengths of the alternating phases, unshielded first
    bool shielded = false;
    float since = simTime;
    while (simTime < 30.0f) {
        Frame();
        EXPECT_EQ(circle->ActiveSelf(), enemy.invincible);
        const float health = enemy.health;
        ctrl.Damage(enemy, 10.0f, nullptr);
        // A hit must take health exactly when no shield is up, so this fails both for a shield
        // that leaks and for a hit ignored without one.
        EXPECT_EQ(enemy.health < health, !enemy.invincible);
        if (enemy.invincible != shielded) {
            phases.push_back(simTime - since);
            since = simTime;
            shielded = enemy.invincible;
        }
    }
    // A full cycle lasts at most 6.0 + 2.1 = 8.1 s, so three cycles, or six phases, fit into 30 s.
    // The phase still running at the end is not recorded.
    ASSERT_GE(phases.size(), 6u);
    for (std::size_t i = 0; i < phases.size(); ++i) {
        // The enemy starts unshielded, so the odd entries are the shields.
        const bool wasShield = i % 2 == 1;
        EXPECT_GE(phases[i], (wasShield ? 1.7f : 4.5f) - 2 * kStep) << i;
        EXPECT_LE(phases[i], (wasShield ? 2.1f : 6.0f) + 2 * kStep) << i;
    }
}

TEST_F(Walkers, NearTheRecipeAShieldMayDropButNoNewOneRises) {
    Enemy& enemy = Spawn(EnemyType::ForceField, 2.0f);
    enemy.paused = true;
    ASSERT_TRUE(RunUntil([&] { return enemy.invincible; }, 7.0f));
    enemy.distance = path.Length() - 5.0f;
    ASSERT_TRUE(RunUntil([&] { return !enemy.invincible; }, 2.5f));
    // 10 s is longer than the longest unshielded phase of 6 s, so a shield that could still rise
    // would have shown itself by then.
    EXPECT_FALSE(RunUntil([&] { return enemy.invincible; }, 10.0f));
}

}  // namespace
}  // namespace ok::test
