// The three bosses' behaviours: the stomp that stuns towers, the roar that drives every other
// enemy on, and the alien's minions, each raising the wave's expected kill count.
#include <algorithm>

#include "enemies/logic/BossAlienLogic.h"
#include "enemies/logic/LogicFixture.h"
#include "engine/Sprite.h"

namespace ok::test {
namespace {

class BossLogic : public LogicFixture {};

TEST_F(BossLogic, TheGroundBossStopsToStompStunsTheTowersNearItsFeetAndWalksOn) {
    TowersController& towers = Towers();
    // The boss walks 1 unit/s from 5 and stops after about 0.5 s, near x = 5.5. That puts the
    // first tower about 1 unit from its feet and the second about 2.
    Tower* near = towers.CreateTower(TowerType::CookieJar, {5.6f, 1.0f}, false, false);
    Tower* far = towers.CreateTower(TowerType::CookieJar, {5.0f, 2.0f}, false, false);
    ASSERT_NE(near, nullptr);
    ASSERT_NE(far, nullptr);
    Enemy& boss = Spawn(EnemyType::Boss0Naked, 5.0f);
    boss.pausesEveryNumSeconds = 0.5f;
    // The time limits below rest on this stop length from the template: the stun has to land
    // within the stop, and the walk has to resume within 4 s of it.
    ASSERT_FLOAT_EQ(boss.pausesForDuration, 3.5f);

    ASSERT_TRUE(RunUntil([&] { return boss.paused; }, 1.0f));
    const float stoppedAt = boss.distance;
    ASSERT_NE(boss.EnemyView()->GetAnimator(), nullptr);
    EXPECT_EQ(boss.EnemyView()->GetAnimator()->CurrentState(), "stomp");
    ASSERT_TRUE(RunUntil([&] { return near->StunnedDuration > 0.0f; }, 2.0f));
    EXPECT_GT(near->StunnedDuration, 3.0f);
    EXPECT_FLOAT_EQ(far->StunnedDuration, 0.0f);  // 2 units from the feet: out of reach

    ASSERT_TRUE(RunUntil([&] { return !boss.paused; }, 4.0f));
    EXPECT_FLOAT_EQ(boss.distance, stoppedAt);  // stood still for the whole stop
    // The interval was set to 0.5 s above, so a value in this range shows that a new one was
    // drawn: 5 s, give or take 17%.
    EXPECT_GE(boss.pausesEveryNumSeconds, 4.15f);
    EXPECT_LE(boss.pausesEveryNumSeconds, 5.85f);
    EXPECT_NE(boss.EnemyView()->GetAnimator()->CurrentState(), "stomp");
    Run(0.5f);
    EXPECT_GT(boss.distance, stoppedAt);
}

TEST_F(BossLogic, AFallenGroundBossNeitherStompsNorStunsWhileItsBodyLies) {
    Tower* tower = Towers().CreateTower(TowerType::CookieJar, {5.0f, 0.5f}, false, false);
    Enemy& boss = Spawn(EnemyType::Boss0Armor, 5.0f);
    boss.pausesEveryNumSeconds = 0.3f;
    ctrl.Damage(boss, 1e9f, nullptr);
    ASSERT_TRUE(boss.isDead);
    // The stop would fall due 0.3 s in, so 1.9 s gives it ample time. It also ends before the body
    // returns to its pool, so the animator read below still belongs to this boss.
    Run(1.9f);
    EXPECT_FLOAT_EQ(tower->StunnedDuration, 0.0f);
    EXPECT_NE(boss.EnemyView()->GetAnimator()->CurrentState(), "stomp");
}

// One run of the roar: whether the battle reports a popup that holds the game, and the speed
// factor the other enemies must then have.
struct RoarCase {
    const char* name;
    bool uiPauses;
    float expectedFactor;
};

class DinosaurRoar : public BossLogic, public ::testing::WithParamInterface<RoarCase> {};

TEST_P(DinosaurRoar, DrivesEveryOtherEnemyOnTwiceAsFastUnlessAPopupHoldsTheGame) {
    battle.uiPauses = GetParam().uiPauses;
    Enemy& rex = Spawn(EnemyType::BossTrex, 2.0f);
    rex.pausesEveryNumSeconds = 0.2f;
    Enemy& walker = Spawn(EnemyType::Devil, 8.0f);
    ASSERT_TRUE(RunUntil([&] { return rex.paused; }, 1.0f));
    Animator* body = AnimatorOf(rex, "Enemy_T-Rex00");
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->IsInState("roar"));
    // Spawned within the very frame of the roar: still waiting to join the next step.
    Enemy* latecomer = nullptr;
    // The roar takes effect about 1 s into its clip, so frames are run one at a time until the one
    // in which that moment falls. Leaving the loop right after it lets the checks see the state
    // the roar has just set.
    while (rex.paused && simTime < 3.0f) {
        Frame([&] {
            // This runs after the simulation step and before the enemies' own frame. With the clip
            // at 0.98 s, one more step of 0.0208 s passes 1 s, so the latecomer is made just
            // before the roar and, not being spawned immediately, is not yet among the active
            // enemies.
            if (latecomer == nullptr && body->StateTime() + kStep >= 1.0f) latecomer = &Spawn(EnemyType::Devil, 3.0f, false);
        });
        if (latecomer != nullptr) break;
    }
    ASSERT_NE(latecomer, nullptr);
    Enemy& lateOne = *latecomer;
    EXPECT_EQ(battle.Count("TRexRoarSound"), GetParam().uiPauses ? 0 : 1);
    EXPECT_FLOAT_EQ(walker.indianaWhipSpeedFactor, GetParam().expectedFactor);
    EXPECT_FLOAT_EQ(lateOne.indianaWhipSpeedFactor, GetParam().expectedFactor);
    EXPECT_FLOAT_EQ(rex.indianaWhipSpeedFactor, 1.0f);  // the roarer does not drive itself
    if (GetParam().uiPauses) return;

    EXPECT_TRUE(Camera::Main().IsShaking());
    const float before = walker.distance;
    Frame();
    // At 1 unit/s a doubled walker covers 2 x 0.0208, about 0.042 units, in one frame.
    EXPECT_NEAR(walker.distance - before, 2.0f * kStep, 1e-4f);
    Run(3.05f);
    EXPECT_FLOAT_EQ(walker.indianaWhipSpeedFactor, 1.0f);  // the boost lasts 3 s
}

INSTANTIATE_TEST_SUITE_P(, DinosaurRoar,
                         ::testing::Values(RoarCase{"Heard", false, 2.0f}, RoarCase{"PopupOpen", true, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BossLogic, TheDinosaurStandsForItsStopLengthThenWalksOn) {
    Enemy& rex = Spawn(EnemyType::BossTrex, 2.0f);
    rex.pausesEveryNumSeconds = 0.2f;
    ASSERT_TRUE(RunUntil([&] { return rex.paused; }, 1.0f));
    const float stoppedAt = simTime;
    ASSERT_TRUE(RunUntil([&] { return !rex.paused; }, 3.0f));
    // Both ends of the stop are noticed only when a frame is over, so the measured length may be
    // off by a step at each end.
    EXPECT_NEAR(simTime - stoppedAt, 2.35f, 2 * kStep);
    // Again 17% either side of the middle, here 7.5 s.
    EXPECT_GE(rex.pausesEveryNumSeconds, 6.225f);
    EXPECT_LE(rex.pausesEveryNumSeconds, 8.775f);
}

// Every living enemy other than the boss, in the active list.
int Minions(const EnemiesController& ctrl, const Enemy& boss) {
    int n = 0;
    for (const Enemy* e : ctrl.ActiveEnemies()) n += e != &boss && !e->isDead ? 1 : 0;
    return n;
}

bool IsMinionKind(EnemyType type) {
    return type == EnemyType::AstroGinger || type == EnemyType::CookieRobot || type == EnemyType::JetpackCookie ||
           type == EnemyType::ForceField;
}

// The boss is never damaged here and leaves by walking off the end, so the final count of 14 kills
// is made up of minions alone: seven stops with two each.
TEST_F(BossLogic, TheAlienStopsAtEveryTenthUpTo70PercentAndSendsDownTwoMinionsEach) {
    Enemy& boss = Spawn(EnemyType::BossAlien, 0.0f);
    std::vector<float> releaseTimes;
    std::vector<float> stopDistances;
    bool wasPaused = false;
    int seen = 0;
    // Minions are taken off the path as soon as they land, so only the boss walks on.
    while (boss.IsSpawned() && simTime < 120.0f) {
        Frame();
        if (boss.paused && !wasPaused) stopDistances.push_back(boss.distance / path.Length());
        wasPaused = boss.paused;
        const int now = Minions(ctrl, boss);
        // One time is noted for each minion beyond those alive at the end of the last frame. The
        // count is taken before the landed ones are killed below; otherwise a kill could hide a
        // release.
        for (int i = seen; i < now; ++i) releaseTimes.push_back(simTime);
        // Damage may change the active list, so the loop walks a copy of it.
        for (Enemy* e : std::vector<Enemy*>(ctrl.ActiveEnemies())) {
            if (e == &boss || e->isDead) continue;
            EXPECT_TRUE(IsMinionKind(e->EnemyType));
            EXPECT_EQ(e->Level, 50);
            // A minion still in its lift is paused and is left alone until it has landed.
            if (!e->paused) ctrl.Damage(*e, 1e9f, nullptr);
        }
        seen = Minions(ctrl, boss);
    }
    ASSERT_EQ(stopDistances.size(), 7u);
    for (std::size_t i = 0; i < stopDistances.size(); ++i) {
        EXPECT_NEAR(stopDistances[i], 0.1f * static_cast<float>(i + 1), 0.01f);
    }
    ASSERT_EQ(releaseTimes.size(), 14u);
    EXPECT_EQ(battle.extraEnemies, 14);
    // Releases come in pairs, (0, 1), (2, 3) and so on; the gap between pairs is the walk to the
    // next stop and is not checked.
    for (std::size_t i = 0; i + 1 < releaseTimes.size(); i += 2) {
        EXPECT_NEAR(releaseTimes[i + 1] - releaseTimes[i], BossAlienLogic::SpawnSingleEnemyDelay, 1.5f * kStep);
    }
    EXPECT_EQ(kills, 14);
}

TEST_F(BossLogic, AnAlienMinionHangsInItsLiftAboveThePathUntilItIsPutDown) {
    Enemy& boss = Spawn(EnemyType::BossAlien, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return Minions(ctrl, boss) > 0; }, 10.0f));
    Enemy* minion = nullptr;
    for (Enemy* e : ctrl.ActiveEnemies()) minion = e != &boss ? e : minion;
    ASSERT_NE(minion, nullptr);
    EXPECT_TRUE(minion->paused);
    EXPECT_TRUE(boss.paused);
    EXPECT_FLOAT_EQ(minion->distance, boss.distance);
    Frame();
    EXPECT_GT(minion->ObjectPosition().y, 0.3f);  // still high in the beam
    const float walkedFrom = minion->distance;
    ASSERT_TRUE(RunUntil([&] { return !minion->paused; }, 1.5f));
    EXPECT_FLOAT_EQ(minion->distance, walkedFrom);
    // The path lies at y = 0, so a minion that has landed stands at its own random offset from the
    // line.
    EXPECT_NEAR(minion->ObjectPosition().y, minion->randomPositionOffset.y, 0.05f);
    ASSERT_TRUE(RunUntil([&] { return !boss.paused; }, 2.0f));
    GameObject* beam = boss.GetGameObject().Find("BigBeam");
    ASSERT_NE(beam, nullptr);
    EXPECT_FALSE(beam->ActiveSelf());
}

TEST_F(BossLogic, AnAlienBeyond80PercentNeverStops) {
    // 81% of the 20 units is 16.2, and 3 s of walking brings the boss to about 19.2, so it is
    // still on the path when checked.
    Enemy& boss = Spawn(EnemyType::BossAlienArmored, 0.81f * path.Length());
    Run(3.0f);
    EXPECT_FALSE(boss.paused);
    EXPECT_EQ(Minions(ctrl, boss), 0);
    EXPECT_EQ(battle.extraEnemies, 0);
}

TEST_F(BossLogic, AnAlienLeavingMidReleaseLetsItsMinionsGoAndReleasesNoMore) {
    Enemy& boss = Spawn(EnemyType::BossAlien, 0.0f);
    ASSERT_TRUE(RunUntil([&] { return Minions(ctrl, boss) == 1; }, 10.0f));
    Enemy* minion = nullptr;
    for (Enemy* e : ctrl.ActiveEnemies()) minion = e != &boss ? e : minion;
    ASSERT_TRUE(minion->paused);
    // The handle tells whether the minion is still in the same life; the bare pointer would look
    // just as good after a return to the pool.
    const EnemyHandle held(minion);
    ctrl.Damage(boss, 1e9f, nullptr);
    Run(2.2f);  // the body goes back to its pool
    EXPECT_FALSE(boss.IsSpawned());
    ASSERT_TRUE(held.IsValid());
    EXPECT_FALSE(minion->paused);
    EXPECT_EQ(battle.extraEnemies, 1);  // the second minion never came
    const float from = minion->distance;
    Run(0.5f);
    EXPECT_GT(minion->distance, from);
}

}  // namespace
}  // namespace ok::test
