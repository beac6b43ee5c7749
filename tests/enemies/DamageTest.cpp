// Hits: growing in, shields, critical hits, cards, circles with falloff and cones.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cards/CardsManager.h"
#include "cards/EnemyCardType.h"
#include "cards/WorldCardType.h"
#include "enemies/EnemyDamagePool.h"
#include "enemies/EnemiesFixture.h"
#include "engine/Text.h"

namespace ok {
namespace {

class Damage : public test::EnemiesFixture {
protected:
    // A hit of `damage` took `expected` or, as a critical hit, five times that.
    static bool Dealt(float before, float after, float expected) {
        const float taken = before - after;
        return std::fabs(taken - expected) < 1e-3f || std::fabs(taken - 5.0f * expected) < 1e-3f;
    }
};

TEST_F(Damage, GrowingInAndShieldsProtect) {
    Enemy& growing = *ctrl.SpawnEnemy(EnemyType::Devil, 1, 1.0f, true, true);
    ctrl.Damage(growing, 1e9f, nullptr);
    EXPECT_FLOAT_EQ(growing.health, 100.0f);
    EXPECT_FLOAT_EQ(growing.flashAmount, 0.0f);
    EXPECT_FALSE(growing.isDead);

    Enemy& shielded = Place(EnemyType::ForceField, 3.0f);
    shielded.invincible = true;
    ctrl.Damage(shielded, 1e9f, nullptr);
    EXPECT_FLOAT_EQ(shielded.health, 100.0f);
    EXPECT_FALSE(shielded.isDead);
    // A shielded enemy already out of health still dies on the next hit.
    shielded.health = 0.0f;
    ctrl.Damage(shielded, 1.0f, nullptr);
    EXPECT_TRUE(shielded.isDead);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].enemy, &shielded);
}

TEST_F(Damage, CriticalHitsAreRareFiveFoldAndMarked) {
    GameObject numbers{"Numbers"};
    GameObject numberPrefab{"DamageNumber"};
    numberPrefab.AddComponent<Text>();
    EnemyDamagePool pool(numbers, numberPrefab);

    Enemy& target = Place(EnemyType::Tank, 3.0f, 1e6f);
    int critical = 0;
    const int hits = 5000;
    for (int i = 0; i < hits; ++i) {
        const float before = target.health;
        ctrl.Damage(target, 8.0f, nullptr);
        const float taken = before - target.health;
        ASSERT_TRUE(Dealt(before, target.health, 8.0f)) << taken;
        const std::string& label = pool.Active().back()->Label()->value;
        if (taken > 8.5f) {
            ++critical;
            EXPECT_EQ(label, "-40!");
        } else {
            EXPECT_EQ(label, "-8");
        }
    }
    EXPECT_NEAR(static_cast<double>(critical) / hits, 0.04, 0.01);
    EXPECT_EQ(battle.Count("EnemyCriticalHit"), critical);
    EXPECT_EQ(battle.Count("EnemyHit"), hits - critical);
    // Never more than the cap on screen; finished numbers go back to the pool.
    EXPECT_EQ(pool.ActiveCount(), static_cast<std::size_t>(EnemyDamagePool::MaxTextCount));
    EXPECT_EQ(pool.CreatedCount(), static_cast<std::size_t>(EnemyDamagePool::MaxTextCount));
    pool.Update(0.5f);
    EXPECT_EQ(pool.ActiveCount(), 0u);

    // The same seed gives the same hits.
    auto drops = [&](uint64_t seed) {
        rng.InitState(seed);
        target.health = 1e6f;
        std::vector<float> taken;
        for (int i = 0; i < 200; ++i) {
            const float before = target.health;
            ctrl.Damage(target, 1.0f, nullptr);
            taken.push_back(before - target.health);
        }
        return taken;
    };
    EXPECT_EQ(drops(77), drops(77));
    EXPECT_NE(drops(77), drops(78));
}

TEST_F(Damage, CardsScaleHealthDamageAndSpeed) {
    CardsManager& cards = CardsManager::Get();
    // A mini-boss reads the cards of its ordinary kind but its own balance entry.
    cards.AddCard(EnemyCardType(EnemyType::Tank, EnemyPropertyType::Health));
    cards.AddCard(EnemyCardType(EnemyType::Tank, EnemyPropertyType::Speed));
    Enemy& boss = Place(EnemyType::Tank_MINIBOSS, 1.0f);
    EXPECT_FLOAT_EQ(boss.startHealth, 50.0f);
    EXPECT_FLOAT_EQ(ctrl.GetSpeedMod(boss), 0.5f);
    EXPECT_FLOAT_EQ(ctrl.GetKillRewardMod(boss), 1.0f);
    ctrl.Update(1.0f);
    EXPECT_FLOAT_EQ(boss.distance, 1.5f);

    cards.AddCard(WorldCardType(WorldType::World1, WorldPropertyType::Survivor));
    cards.AddCard(WorldCardType(WorldType::World1, WorldPropertyType::Heavyweight));
    Enemy& devil = Place(EnemyType::Devil, 2.0f);
    EXPECT_FLOAT_EQ(devil.startHealth, 200.0f);
    const float before = devil.health;
    ctrl.Damage(devil, 3.0f, nullptr);
    EXPECT_TRUE(Dealt(before, devil.health, 6.0f));
    // Cards of another world do nothing here.
    ctrl.SetWorld(WorldType::World2);
    EXPECT_FLOAT_EQ(Place(EnemyType::Devil, 2.0f).startHealth, 100.0f);
}

TEST_F(Damage, BrokenDamageNeitherHealsNorPoisons) {
    Enemy& target = Place(EnemyType::Devil, 3.0f);
    ctrl.Damage(target, NAN, nullptr);
    ctrl.Damage(target, -50.0f, nullptr);
    EXPECT_FLOAT_EQ(target.health, 100.0f);
    ctrl.Damage(target, INFINITY, nullptr);
    EXPECT_TRUE(target.isDead);
}

TEST_F(Damage, CircleHitsNearestFirstWithFalloff) {
    Enemy& far = Place(EnemyType::Devil, 6.5f, 1000.0f);
    Enemy& half = Place(EnemyType::Devil, 6.0f, 1000.0f);  // half the radius from (5, 0)
    Enemy& centre = Place(EnemyType::Devil, 5.0f, 1000.0f);
    Enemy& rim = Place(EnemyType::Devil, 7.0f, 1000.0f);  // on the circle: not hit

    std::vector<Enemy*> hit;
    ctrl.DamageEnemiesInRadius({5, 0}, 100.0f, 2.0f, nullptr, true, 2, &hit);
    ASSERT_EQ(hit.size(), 2u);
    EXPECT_EQ(hit[0], &centre);
    EXPECT_EQ(hit[1], &half);
    EXPECT_TRUE(Dealt(1000.0f, centre.health, 100.0f));
    EXPECT_TRUE(Dealt(1000.0f, half.health, 50.0f));
    EXPECT_FLOAT_EQ(far.health, 1000.0f);

    hit.clear();
    ctrl.DamageEnemiesInRadius({5, 0}, 10.0f, 2.0f, nullptr, false, -1, &hit);
    EXPECT_EQ(hit.size(), 3u);  // a negative limit hits everyone inside
    EXPECT_FLOAT_EQ(rim.health, 1000.0f);
    EXPECT_TRUE(Dealt(1000.0f, far.health, 10.0f));

    // A radius of 0 holds nobody, so falloff never divides by it.
    hit.clear();
    ctrl.DamageEnemiesInRadius({5, 0}, 10.0f, 0.0f, nullptr, true, -1, &hit);
    EXPECT_TRUE(hit.empty());
}

TEST_F(Damage, KillsInsideCirclesMayChainDeep) {
    // Each kill blasts its neighbour: ten circles nested inside each other's walks.
    std::vector<Enemy*> row;
    for (int i = 0; i < 10; ++i) row.push_back(&Place(EnemyType::Devil, 1.0f + 0.5f * static_cast<float>(i), 1.0f));
    Enemy& sturdy = Place(EnemyType::Devil, 1.2f, 1000.0f);
    ctrl.OnEnemyKilled.Add([this](Enemy* enemy, Tower*) {
        ctrl.DamageEnemiesInRadius(enemy->ObjectPosition(), 10.0f, 0.6f, nullptr, false, -1);
    });
    ctrl.DamageEnemiesInRadius({1, 0}, 10.0f, 0.1f, nullptr, false, -1);
    for (const Enemy* e : row) EXPECT_TRUE(e->isDead);
    EXPECT_EQ(kills.size(), 10u);
    EXPECT_LE(sturdy.health, 1000.0f - 20.0f);  // caught by the first two blasts
}

TEST_F(Damage, ConeHitsAheadWithinHalfItsAngleUpToTheHitLimit) {
    // Cone from (2, 0) facing +x, 90 degrees wide, radius 4; the tower kind allows 3 hits.
    Enemy& a = Place(EnemyType::Devil, 4.0f, 1000.0f);
    Enemy& behind = Place(EnemyType::Devil, 1.0f, 1000.0f);
    Enemy& rim = Place(EnemyType::Devil, 6.0f, 1000.0f);    // exactly at the radius: inside
    Enemy& beyond = Place(EnemyType::Devil, 6.5f, 1000.0f);
    Enemy& wide = Place(EnemyType::Devil, 3.0f, 1000.0f);
    wide.SetPosition({3.0f, 1.5f});  // 56 degrees off the axis
    Enemy& edgeIn = Place(EnemyType::Devil, 3.0f, 1000.0f);
    edgeIn.SetPosition({3.0f, 0.99f});  // just inside 45 degrees
    Enemy& fourth = Place(EnemyType::Devil, 5.0f, 1000.0f);

    ctrl.DamageEnemiesInCone({2, 0}, 4.0f, 90.0f, {2.0f, 0.0f}, 10.0f, nullptr);
    // List order decides who is hit when more qualify than the limit allows.
    EXPECT_LT(a.health, 1000.0f);
    EXPECT_LT(rim.health, 1000.0f);
    EXPECT_LT(edgeIn.health, 1000.0f);
    EXPECT_FLOAT_EQ(fourth.health, 1000.0f);
    EXPECT_FLOAT_EQ(behind.health, 1000.0f);
    EXPECT_FLOAT_EQ(beyond.health, 1000.0f);
    EXPECT_FLOAT_EQ(wide.health, 1000.0f);
    // An enemy standing on the cone's tip has no direction: not hit, and no NaN anywhere.
    Enemy& tip = Place(EnemyType::Devil, 2.0f, 1000.0f);
    ctrl.DamageEnemiesInCone({2, 0}, 4.0f, 90.0f, {1.0f, 0.0f}, 10.0f, nullptr);
    EXPECT_FLOAT_EQ(tip.health, 1000.0f);
}

}  // namespace
}  // namespace ok
