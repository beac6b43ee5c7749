// The per-enemy step: walking, speed effects, stun, icing, reaching the recipe, dead bodies.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/EnemiesFixture.h"
#include "enemies/EnemyProps.h"
#include "enemies/EnemyViewBase.h"
#include "engine/HealthBar.h"

namespace ok {
namespace {

class EnemyStep : public test::EnemiesFixture {};

// Each row walks ten steps of 0.1 s, so a plain Devil at speed 1 goes from 3 to 4. The Speedy rows
// fit a speed of 2 minus the health fraction: 2 - 1/3 = 5/3 when hurt to a third, and 2 - 1 = 1
// when unhurt.
TEST_F(EnemyStep, WalkingSpeedFollowsItsFactors) {
    struct Case {
        const char* name;
        EnemyType type;
        float healthFraction;
        float speedFactor;
        float whip;
        int direction;
        float expected;  // distance after one second from 3
    };
    const Case cases[] = {
        {"plain", EnemyType::Devil, 1.0f, 1.0f, 1.0f, 1, 4.0f},
        {"speedy hurt to a third", EnemyType::Speedy, 1.0f / 3.0f, 1.0f, 1.0f, 1, 3.0f + 5.0f / 3.0f},
        {"speedy mini-boss unhurt", EnemyType::Speedy_MINIBOSS, 1.0f, 1.0f, 1.0f, 1, 4.0f},
        {"own factor", EnemyType::Devil, 1.0f, 1.5f, 1.0f, 1, 4.5f},
        {"whipped", EnemyType::Devil, 1.0f, 1.0f, 2.0f, 1, 5.0f},
        {"walking back", EnemyType::Hybrid, 1.0f, 1.0f, 1.0f, -1, 2.0f},
    };
    for (const Case& c : cases) {
        // Clears the previous row's enemy, so each case walks alone.
        ctrl.ResetEnemies();
        Enemy& e = Place(c.type, 3.0f);
        e.health = e.startHealth * c.healthFraction;
        e.speedFactor = c.speedFactor;
        e.indianaWhipSpeedFactor = c.whip;
        // Five seconds outlasts the one second walked, so the boost holds for the whole row.
        e.indianaWhipTimer = c.whip != 1.0f ? 5.0f : 0.0f;
        e.directionSign = c.direction;
        for (int i = 0; i < 10; ++i) ctrl.Update(0.1f);
        EXPECT_NEAR(e.distance, c.expected, 1e-4f) << c.name;
        // x equals the distance because the path runs along the x axis from 0 and Place clears the
        // random offset.
        EXPECT_NEAR(e.ObjectPosition().x, c.expected, 1e-4f) << c.name;
    }
}

TEST_F(EnemyStep, WhipBoostEndsOnTime) {
    Enemy& e = Place(EnemyType::Devil, 1.0f);
    e.indianaWhipSpeedFactor = 2.0f;
    // Lies between two multiples of the step, so rounding cannot decide which frame ends the
    // boost. Four steps leave 0.05 s and the fifth uses it up: 4 * 0.2 + 6 * 0.1 = 1.4 walked.
    e.indianaWhipTimer = 0.45f;
    for (int i = 0; i < 10; ++i) ctrl.Update(0.1f);
    EXPECT_NEAR(e.distance, 1.0f + 2.0f * 0.4f + 0.6f, 1e-4f);  // the frame it ends walks at 1x
    EXPECT_FLOAT_EQ(e.indianaWhipSpeedFactor, 1.0f);
}

TEST_F(EnemyStep, StunStopsWalkingThenResistsForAWhile) {
    Enemy& e = Place(EnemyType::Devil, 2.0f);
    e.stunTimeLeft = 0.5f;
    e.stunResistTimeLeft = 1.0f;
    for (int i = 0; i < 5; ++i) ctrl.Update(0.1f);
    EXPECT_NEAR(e.distance, 2.0f, 1e-5f);
    EXPECT_TRUE(e.IsStunResist());
    EXPECT_FLOAT_EQ(e.stunResistTimeLeft, 1.0f);  // counts down only once the stun is over
    // These 1.2 s outlast the full second of resistance. Walking resumes meanwhile, up to about
    // 3.2, so the bound below leaves a few frames of slack.
    for (int i = 0; i < 12; ++i) ctrl.Update(0.1f);
    EXPECT_FALSE(e.IsStunResist());
    EXPECT_GT(e.distance, 2.9f);
}

TEST_F(EnemyStep, GrowingInTakesHalfASecond) {
    // Spawned directly because Place asks for an enemy that is already grown.
    Enemy& e = *ctrl.SpawnEnemy(EnemyType::Devil, 1, 1.0f, true, true);
    ctrl.Update(0.25f);
    EXPECT_FLOAT_EQ(e.spawnScale, 0.5f);
    // The visible scale is the cube of spawnScale: 0.5 * 0.5 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(e.GetTransform().LocalScale().y, 0.125f);
    // Brings the total to 0.55 s, past the half second, so the scale has to stop at 1.
    ctrl.Update(0.3f);
    EXPECT_FLOAT_EQ(e.spawnScale, 1.0f);
    EXPECT_FLOAT_EQ(e.GetTransform().LocalScale().y, 1.0f);
}

TEST_F(EnemyStep, ReachingTheRecipe) {
    // Exactly at the end counts as arrived.
    Enemy& first = Place(EnemyType::Devil, 10.0f);
    // A zero step moves nobody, so arrival is judged by where the enemy stands and not by crossing
    // the end.
    ctrl.Update(0.0f);
    EXPECT_TRUE(ctrl.HasEnemyReachedGoal());
    EXPECT_EQ(ctrl.EnemyTypeReachedGoal(), EnemyType::Devil);
    EXPECT_FALSE(first.IsSpawned());
    EXPECT_TRUE(ctrl.ActiveEnemies().empty());
    // The goal flag stays set until a reset, and the protection case below needs it clear.
    ctrl.ResetEnemies();
    EXPECT_FALSE(ctrl.HasEnemyReachedGoal());

    // One charge of protection absorbs one ordinary enemy, which dies and pays like any kill.
    battle.protection = 1;
    Enemy& absorbed = Place(EnemyType::Tank, 9.95f);
    ctrl.Update(0.1f);
    EXPECT_FALSE(ctrl.HasEnemyReachedGoal());
    EXPECT_EQ(battle.protection, 0);
    EXPECT_EQ(battle.absorbed, 1);
    EXPECT_EQ(battle.Count("Forcefield"), 1);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].enemy, &absorbed);
    // No tower earned this kill, so listeners of OnEnemyKilled must cope with a null tower.
    EXPECT_EQ(kills[0].tower, nullptr);
    // The only charge is spent, so the same approach now reaches the goal.
    Place(EnemyType::Tank, 9.95f);
    ctrl.Update(0.1f);
    EXPECT_TRUE(ctrl.HasEnemyReachedGoal());
    EXPECT_EQ(ctrl.EnemyTypeReachedGoal(), EnemyType::Tank);

    // A boss is never absorbed.
    ctrl.ResetEnemies();
    battle.protection = 3;
    Place(EnemyType::BossTrex, 9.99f);
    ctrl.Update(0.1f);
    EXPECT_TRUE(ctrl.HasEnemyReachedGoal());
    EXPECT_EQ(ctrl.EnemyTypeReachedGoal(), EnemyType::BossTrex);
    EXPECT_EQ(battle.protection, 3);
}

TEST_F(EnemyStep, DeadBodiesFadeAndLeaveAfterTwoSeconds) {
    Enemy& e = Place(EnemyType::Devil, 4.0f);
    ctrl.Damage(e, 1e6f, nullptr);
    EXPECT_TRUE(e.isDead);
    // A body stops counting as an enemy at once but stays in the active list until it is removed,
    // so the two numbers differ for two seconds.
    EXPECT_EQ(ctrl.GetEnemiesCount(), 0);
    EXPECT_EQ(ctrl.ActiveEnemies().size(), 1u);
    for (int i = 0; i < 19; ++i) ctrl.Update(0.1f);
    EXPECT_EQ(ctrl.ActiveEnemies().size(), 1u);
    EXPECT_NEAR(e.distance, 4.0f, 1e-6f);  // a body does not walk
    EXPECT_LT(e.EnemyView()->Fade(), 0.01f);
    // 1.9 s have passed, and this step crosses the 2 s mark. The reference e can still be read
    // afterwards because the pool keeps the object.
    ctrl.Update(0.2f);
    EXPECT_TRUE(ctrl.ActiveEnemies().empty());
    EXPECT_FALSE(e.IsSpawned());
}

TEST_F(EnemyStep, IcingTicksAndWearsOff) {
    Enemy& e = Place(EnemyType::Devil, 1.0f, 1000.0f);
    ctrl.DamageOverTime(e, 0.0f, nullptr, 0.5f);
    EXPECT_TRUE(e.EnemyView()->Iced());
    // Six steps cover 0.6 s of a 0.5 s icing, and the timer must stop at exactly 0 rather than run
    // below it.
    for (int i = 0; i < 6; ++i) ctrl.Update(0.1f);
    EXPECT_FLOAT_EQ(e.damageTimeTimer, 0.0f);
    EXPECT_FALSE(e.EnemyView()->Iced());
}

TEST_F(EnemyStep, ContinuousDamageNumbersAreMerged) {
    Enemy& e = Place(EnemyType::Devil, 1.0f);
    // Only the difference from this starting count matters.
    const uint64_t before = e.DamageNumbersShown();
    for (int frame = 0; frame < 96; ++frame) {  // 1.6 s at 60 frames per second
        e.FrameUpdate(1.0f / 60.0f);
        e.ShowDamage(false, 3, TowerType::SteamBlaster);
    }
    const uint64_t shown = e.DamageNumbersShown() - before;
    // Ten numbers in 1.6 s is about one every 0.16 s, and the range allows one either way for
    // frame rounding.
    EXPECT_GE(shown, 9u);
    EXPECT_LE(shown, 11u);
    // Other towers show every hit.
    for (int i = 0; i < 5; ++i) e.ShowDamage(false, 3, TowerType::CookieJar);
    EXPECT_EQ(e.DamageNumbersShown() - before, shown + 5);
}

TEST_F(EnemyStep, FacesTheWayItWalks) {
    Enemy& e = Place(EnemyType::Devil, 2.0f);
    ctrl.Update(0.1f);  // the path runs to +x
    EXPECT_LT(e.GetTransform().LocalScale().x, 0.0f);
    e.directionSign = -1;
    ctrl.Update(0.1f);
    EXPECT_GT(e.GetTransform().LocalScale().x, 0.0f);
    e.paused = true;  // standing still keeps the last facing
    ctrl.Update(0.1f);
    EXPECT_GT(e.GetTransform().LocalScale().x, 0.0f);
}

TEST_F(EnemyStep, AViewOfItsOwnFacesTheWayItWalks) {
    // The child has to exist before the prefab is handed to the new spawner, so that the pooled
    // enemy has a view to find.
    prefab.CreateChild("View").GetTransform().SetLocalScale({1.5f, 1.5f, 1.0f});
    EnemySpawner withView;
    // A pool of one makes the spawn after the reset return the same object.
    withView.AddEnemyType(EnemyType::Devil, prefab, container, 1);
    ctrl.Init(withView, path, &battle);
    Enemy& e = Place(EnemyType::Devil, 2.0f);
    const Transform& view = e.GetGameObject().Find("View")->GetTransform();
    const auto step = [&](int sign, bool paused) {
        e.directionSign = sign;
        e.paused = paused;
        ctrl.Update(0.1f);
        return view.LocalScale().x;
    };
    EXPECT_EQ(step(1, false), -1.5f);
    // A second step the same way must not flip the view again, and its size of 1.5 must survive
    // each turn.
    EXPECT_EQ(step(1, false), -1.5f);
    EXPECT_EQ(step(-1, false), 1.5f);
    EXPECT_EQ(step(-1, true), 1.5f);
    EXPECT_EQ(step(1, false), -1.5f);
    EXPECT_EQ(e.GetTransform().LocalScale().x, 1.0f);  // the body itself never turns
    // Back to the pool and out again: the reused view turns as before.
    ctrl.ResetEnemies();
    ASSERT_EQ(&Place(EnemyType::Devil, 3.0f), &e);
    EXPECT_EQ(step(1, false), -1.5f);
    EXPECT_EQ(step(-1, false), 1.5f);
}

TEST_F(EnemyStep, HealthBarShowsOnlyWhileHurtAndAlive) {
    GameObject& barObject = prefab.CreateChild("HealthBar");
    barObject.AddComponent<HealthBar>();
    EnemySpawner withBars;
    withBars.AddEnemyType(EnemyType::Devil, prefab, container, 1);
    withBars.AddEnemyType(EnemyType::Boss0Naked, prefab, container, 1);
    ctrl.Init(withBars, path, &battle);
    Enemy& devil = Place(EnemyType::Devil, 1.0f);
    Enemy& boss = Place(EnemyType::Boss0Naked, 1.0f);
    GameObject* devilBar = devil.GetGameObject().Find("HealthBar");
    ASSERT_NE(devilBar, nullptr);
    ctrl.Update(0.01f);
    EXPECT_FALSE(devilBar->ActiveSelf());
    // Out of a full health of 100, this makes the bar read 0.2.
    devil.health = 20.0f;
    boss.health = 60.0f;
    for (int i = 0; i < 10; ++i) ctrl.Update(0.1f);
    EXPECT_TRUE(devilBar->ActiveSelf());
    const HealthBar* bar = devilBar->GetComponent<HealthBar>();
    EXPECT_NEAR(bar->Value(), 0.2f, 1e-4f);
    EXPECT_EQ(bar->color, Color(1.0f, 6.0f / 255.0f, 19.0f / 255.0f, 1.0f));
    EXPECT_EQ(boss.GetGameObject().Find("HealthBar")->GetComponent<HealthBar>()->color,
              Color(161.0f / 255.0f, 93.0f / 255.0f, 238.0f / 255.0f, 1.0f));
    ctrl.Damage(devil, 1e6f, nullptr);
    ctrl.Update(0.1f);
    // The body is still in the active list here, so the bar is hidden by death and not by removal.
    EXPECT_FALSE(devilBar->ActiveSelf());
    // Hands the enemies back while withBars still exists, since the controller belongs to the
    // fixture and outlives this local spawner.
    ctrl.ResetEnemies();
}

TEST_F(EnemyStep, APathGivenAsPointsIsKeptByTheController) {
    {
        const std::vector<Vec2> points{{1, 1}, {1, 5}};
        ctrl.Init(spawner, std::span<const Vec2>(points), &battle);
    }  // the caller's points are gone
    // Place would position the enemy on the fixture's straight path, so this one is spawned
    // directly.
    Enemy& e = *ctrl.SpawnEnemy(EnemyType::Devil, 1, 1.0f, false, true);
    e.randomPositionOffset = {};
    // Two seconds at speed 1 along a path rising from y = 1 end at y = 3.
    ctrl.Update(2.0f);
    EXPECT_NEAR(e.ObjectPosition().x, 1.0f, 1e-5f);
    EXPECT_NEAR(e.ObjectPosition().y, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ctrl.Path()->Length(), 4.0f);
}

TEST_F(EnemyStep, ABrokenFrameTimeStandsStill) {
    Enemy& e = Place(EnemyType::Devil, 2.0f);
    // NaN added to the distance would stay there for good, and a negative step would walk the
    // enemy back to 1.
    ctrl.Update(NAN);
    ctrl.Update(-1.0f);
    EXPECT_FLOAT_EQ(e.distance, 2.0f);
    EXPECT_FALSE(std::isnan(e.ObjectPosition().x));
}

}  // namespace
}  // namespace ok
