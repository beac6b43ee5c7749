// Which enemy a tower picks, and who stands in a circle.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "enemies/EnemyHandle.h"
#include "enemies/EnemiesFixture.h"

namespace ok {
namespace {

class Targeting : public test::EnemiesFixture {};

TEST_F(Targeting, ModesPickFromAKnownLineUp) {
    // Spawn order matters for ties: a is listed before b.
    Enemy& a = Place(EnemyType::Devil, 5.0f, 80.0f);
    Enemy& b = Place(EnemyType::Devil, 5.0f, 30.0f);  // as far as a: a wins in First
    Enemy& c = Place(EnemyType::Devil, 2.0f, 50.0f);
    Enemy& d = Place(EnemyType::Devil, 0.0f, 90.0f);  // just out of the portal
    struct Case {
        TowerTargetMode mode;
        Enemy* expected;
    };
    const Case cases[] = {
        {TowerTargetMode::First, &a},  {TowerTargetMode::Last, &d},  {TowerTargetMode::Strong, &d},
        {TowerTargetMode::Weak, &b},   {TowerTargetMode::All, &b},   {static_cast<TowerTargetMode>(7), nullptr},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(ctrl.GetEnemy({3, 0}, 10.0f, test.mode, TowerType::CookieJar), test.expected)
            << static_cast<int>(test.mode);
    }
    // An excluded enemy is passed over; a handle to someone else excludes nothing.
    const EnemyHandle excluded[] = {EnemyHandle(&a)};
    EXPECT_EQ(ctrl.GetEnemy({3, 0}, 10.0f, TowerTargetMode::First, TowerType::CookieJar, excluded), &b);
    // Ties in health keep list order too.
    b.health = 50.0f;
    EXPECT_EQ(ctrl.GetWeakestEnemy({3, 0}, 10.0f, TowerType::CookieJar, false), &b);
    c.health = 30.0f;
    b.health = 30.0f;
    EXPECT_EQ(ctrl.GetWeakestEnemy({3, 0}, 10.0f, TowerType::CookieJar, false), &b);
}

TEST_F(Targeting, OnlyLivingEnemiesWithinRangeCount) {
    Enemy& near = Place(EnemyType::Devil, 2.0f);
    Enemy& edge = Place(EnemyType::Devil, 8.0f);  // exactly at range from (5, 0)
    Place(EnemyType::Devil, 8.5f);
    EXPECT_EQ(ctrl.GetEnemy({5, 0}, 3.0f, TowerTargetMode::First, TowerType::CookieJar), &edge);
    edge.isDead = true;
    EXPECT_EQ(ctrl.GetEnemy({5, 0}, 3.0f, TowerTargetMode::First, TowerType::CookieJar), &near);
    EXPECT_EQ(ctrl.GetEnemy({5, 0}, -1.0f, TowerTargetMode::First, TowerType::CookieJar), nullptr);
    EXPECT_EQ(ctrl.GetEnemy({5, 0}, NAN, TowerTargetMode::First, TowerType::CookieJar), nullptr);
}

// The grid measures with the positions it was built from only while nobody has been placed
// since: an enemy moved by special logic between two queries is measured where it now stands.
TEST_F(Targeting, AnEnemyPlacedAfterTheGridWasBuiltIsMeasuredWhereItStands) {
    Enemy& stayer = Place(EnemyType::Devil, 7.0f);
    Enemy& mover = Place(EnemyType::Devil, 7.3f);
    EXPECT_EQ(ctrl.GetEnemy({7, 0}, 0.5f, TowerTargetMode::First, TowerType::CookieJar), &mover);
    EXPECT_TRUE(ctrl.GetEnemiesInRadius({7.9f, 0}, 0.2f).empty());
    mover.distance = 7.9f;
    mover.SetPosition({7.9f, 0.0f});
    EXPECT_EQ(ctrl.GetEnemy({7, 0}, 0.5f, TowerTargetMode::First, TowerType::CookieJar), &stayer);
    const auto near = ctrl.GetEnemiesInRadius({7.9f, 0}, 0.2f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0], &mover);
}

TEST_F(Targeting, IcingGunSpreadsItsGooBeforeRepeating) {
    Enemy& iced = Place(EnemyType::Devil, 6.0f);
    Enemy& fresh = Place(EnemyType::Devil, 4.0f);
    iced.damageTimeTimer = 1.0f;
    EXPECT_EQ(ctrl.GetEnemy({5, 0}, 3.0f, TowerTargetMode::First, TowerType::IcingGun), &fresh);
    // Other towers do not care about the goo.
    EXPECT_EQ(ctrl.GetEnemy({5, 0}, 3.0f, TowerTargetMode::First, TowerType::CookieJar), &iced);
    // With only iced enemies left in range the gun shoots them again.
    fresh.damageTimeTimer = 1.0f;
    EXPECT_EQ(ctrl.GetEnemy({5, 0}, 3.0f, TowerTargetMode::First, TowerType::IcingGun), &iced);
}

TEST_F(Targeting, CircleIsStrictAndInListOrder) {
    Enemy& far = Place(EnemyType::Devil, 6.8f);
    Place(EnemyType::Devil, 3.0f);  // exactly on the circle: outside
    Enemy& close = Place(EnemyType::Devil, 5.5f);
    Place(EnemyType::Devil, 6.0f).isDead = true;
    const auto inside = ctrl.GetEnemiesInRadius({5, 0}, 2.0f + 1e-6f);
    ASSERT_EQ(inside.size(), 3u);  // radius nudged: now the circle holds the one at 3
    const auto strict = ctrl.GetEnemiesInRadius({5, 0}, 2.0f);
    ASSERT_EQ(strict.size(), 2u);
    EXPECT_EQ(strict[0], &far);
    EXPECT_EQ(strict[1], &close);
}

// The grid behind the queries must answer exactly what a plain walk over the list answers.
TEST_F(Targeting, GridAnswersMatchAPlainWalk) {
    std::vector<Vec2> bent{{-2.5f, -4.5f}, {2.5f, -2.0f}, {-2.0f, 1.0f}, {2.5f, 4.5f}};
    WalkablePath winding(bent);
    ctrl.Init(spawner, winding, &battle);
    uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<Enemy*> all;
    for (int i = 0; i < 400; ++i) {
        Enemy* e = ctrl.SpawnEnemy(EnemyType::Devil, 1, 1.0f, false, true);
        e->distance = next() * winding.Length();
        e->health = static_cast<float>(static_cast<int>(next() * 20.0f));  // many equal values
        e->isDead = next() < 0.1f;
        all.push_back(e);
    }
    ctrl.Update(0.0f);  // places everyone, offsets included
    for (int q = 0; q < 200; ++q) {
        const Vec2 at{next() * 6.0f - 3.0f, next() * 10.0f - 5.0f};
        const float range = next() * 3.0f;
        Enemy* first = nullptr;
        Enemy* weak = nullptr;
        float bestDistance = 0.0f;
        float bestHealth = 1e30f;
        int within = 0;
        for (Enemy* e : ctrl.ActiveEnemies()) {
            if (e->isDead) continue;
            const float d2 = (e->ObjectPosition() - at).SqrLength();
            if (d2 < range * range) ++within;
            if (d2 > range * range) continue;
            if (e->distance > bestDistance) { bestDistance = e->distance; first = e; }
            if (e->health < bestHealth) { bestHealth = e->health; weak = e; }
        }
        EXPECT_EQ(ctrl.GetFirstEnemy(at, range, TowerType::CookieJar, false), first) << q;
        EXPECT_EQ(ctrl.GetWeakestEnemy(at, range, TowerType::CookieJar, false), weak) << q;
        EXPECT_EQ(static_cast<int>(ctrl.GetEnemiesInRadius(at, range).size()), within) << q;
    }
}

}  // namespace
}  // namespace ok
