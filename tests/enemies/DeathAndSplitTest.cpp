// Kills: the announcement, splitting into pieces, the fossil's raptor, pools growing.
#include <gtest/gtest.h>

#include <map>

#include "enemies/EnemiesFixture.h"

namespace ok {
namespace {

// Kills enemies through the controller's Damage and checks what their deaths leave behind:
// recorded kills, smaller pieces or a raptor, and objects returned to their pools. Newly made
// enemies wait in GeneratedEnemies until a later Update takes them into the active list, so the
// tests look there straight after a kill. Level and health multiplier are set on the parent before
// the fatal hit because its offspring inherit them.
class DeathAndSplit : public test::EnemiesFixture {};

TEST_F(DeathAndSplit, ASplittingEnemyGivesSevenKillsOfThreeSizes) {
    Enemy& whole = Place(EnemyType::Splitting, 5.0f);
    whole.Level = 3;
    whole.healthMultiplier = 2.0f;
    ctrl.Damage(whole, 1e9f, nullptr);
    ASSERT_EQ(ctrl.GeneratedEnemies().size(), 2u);
    for (const Enemy* piece : ctrl.GeneratedEnemies()) {
        EXPECT_EQ(piece->EnemyType, EnemyType::Splitting_L2);
        EXPECT_EQ(piece->Level, 3);
        EXPECT_EQ(piece->splitLevel, 1);
        EXPECT_FLOAT_EQ(piece->spawnScale, 1.0f);  // pieces can be hit at once
        // Level 3 adds two steps of 10 to the base of 100, and the multiplier doubles the sum to
        // 240.
        EXPECT_FLOAT_EQ(piece->startHealth, (100.0f + 2 * 10.0f) * 2.0f);  // the first stage's health
    }
    // The two pieces are set a quarter unit behind and ahead of the parent's distance of 5.
    EXPECT_FLOAT_EQ(ctrl.GeneratedEnemies()[0]->distance, 4.75f);
    EXPECT_FLOAT_EQ(ctrl.GeneratedEnemies()[1]->distance, 5.25f);
    EXPECT_EQ(ctrl.GetEnemiesCount(), 2);

    KillEverything();
    std::map<EnemyType, int> byKind;
    for (const test::Kill& kill : kills) ++byKind[kill.type];
    // One whole, two halves and four quarters make seven.
    EXPECT_EQ(kills.size(), 7u);
    EXPECT_EQ(byKind[EnemyType::Splitting], 1);
    EXPECT_EQ(byKind[EnemyType::Splitting_L2], 2);
    EXPECT_EQ(byKind[EnemyType::Splitting_L3], 4);
    // Four quarters from pools made with two each: the pool grew and keeps its objects.
    EXPECT_EQ(spawner.Pool(EnemyType::Splitting_L3)->CreatedCount(), 4u);
    // These steps add up to 2.5 seconds, enough for the bodies to leave the active list and return
    // to their pool.
    for (int i = 0; i < 25; ++i) ctrl.Update(0.1f);
    EXPECT_TRUE(ctrl.ActiveEnemies().empty());
    EXPECT_EQ(spawner.Pool(EnemyType::Splitting_L3)->IdleCount(), 4u);
}

TEST_F(DeathAndSplit, MiniBossPiecesStayMiniBosses) {
    Place(EnemyType::Splitting_MINIBOSS, 5.0f);
    KillEverything();
    std::map<EnemyType, int> byKind;
    for (const test::Kill& kill : kills) ++byKind[kill.type];
    EXPECT_EQ(byKind[EnemyType::Splitting_L2_MINIBOSS], 2);
    EXPECT_EQ(byKind[EnemyType::Splitting_L3_MINIBOSS], 4);
}

TEST_F(DeathAndSplit, NothingSplitsOnceAnEnemyReachedTheRecipe) {
    Place(EnemyType::Devil, 10.0f);
    Enemy& splitter = Place(EnemyType::Splitting, 3.0f);
    // A step of zero moves nobody, yet it still registers the devil placed at the goal. It has to
    // come before the kill, which is then announced without producing pieces.
    ctrl.Update(0.0f);
    ASSERT_TRUE(ctrl.HasEnemyReachedGoal());
    ctrl.Damage(splitter, 1e9f, nullptr);
    EXPECT_TRUE(splitter.isDead);
    EXPECT_TRUE(ctrl.GeneratedEnemies().empty());
    EXPECT_EQ(kills.size(), 1u);
}

TEST_F(DeathAndSplit, AFossilFreesARaptorWhereItFell) {
    Enemy& fossil = Place(EnemyType::Fossil, 6.0f);
    fossil.Level = 4;
    fossil.healthMultiplier = 2.0f;
    ctrl.Damage(fossil, 1e9f, nullptr);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].type, EnemyType::Fossil);
    ASSERT_EQ(ctrl.GeneratedEnemies().size(), 1u);
    Enemy& raptor = *ctrl.GeneratedEnemies()[0];
    EXPECT_EQ(raptor.EnemyType, EnemyType::Raptor);
    EXPECT_EQ(raptor.Level, 4);
    EXPECT_FLOAT_EQ(raptor.healthMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(raptor.distance, 6.0f);
    // It joins the next step and grows in, immune meanwhile.
    EXPECT_EQ(ctrl.GetFirstEnemy({6, 0}, 5.0f, TowerType::CookieJar, false), nullptr);
    // One step moves the raptor into the active list, where the same object can now be targeted
    // although damage has no effect yet.
    ctrl.Update(0.1f);
    EXPECT_EQ(ctrl.GetFirstEnemy({6, 0}, 5.0f, TowerType::CookieJar, false), &raptor);
    const float health = raptor.health;
    ctrl.Damage(raptor, 10.0f, nullptr);
    EXPECT_FLOAT_EQ(raptor.health, health);

    Place(EnemyType::Fossil_MINIBOSS, 2.0f);
    KillEverything();
    // The raptor appears only after its fossil has died, so its kill comes last.
    EXPECT_EQ(kills.back().type, EnemyType::Raptor_MINIBOSS);
}

TEST_F(DeathAndSplit, EachKillIsAnnouncedOnce) {
    Enemy& e = Place(EnemyType::Devil, 2.0f);
    ctrl.Damage(e, 1e9f, nullptr);
    ctrl.Damage(e, 1e9f, nullptr);  // a second hit on the body
    EXPECT_EQ(kills.size(), 1u);
    EXPECT_EQ(battle.Count("EnemyKill"), 1);
    ctrl.Update(0.0f);
    EXPECT_EQ(ctrl.GetEnemiesCount(), 0);
}

}  // namespace
}  // namespace ok
