// Which enemy a tower picks, and who stands in a circle.
#include <gtest/gtest.h>

#include <cmath>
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

// The grid behind the queries must answer exactly what a plain walk over the list answers,
// equal distances and healths (ties go to the earlier enemy of the list), goo and exclusions
// included.
TEST_F(Targeting, GridAnswersMatchAPlainWalk) {
    std::vector<Vec2> bent{{-2.5f, -4.5f}, {2.5f, -2.0f}, {-2.0f, 1.0f}, {2.5f, 4.5f}};
    WalkablePath winding(bent);
    ctrl.Init(spawner, winding, &battle);
    uint32_t seed = 99;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 400; ++i) {
        Enemy* e = ctrl.SpawnEnemy(EnemyType::Devil, 1, 1.0f, false, true);
        // Few distinct distances: pieces of a split and a crowd at the portal stand level.
        e->distance = std::floor(next() * 60.0f) / 60.0f * winding.Length();
        e->health = static_cast<float>(static_cast<int>(next() * 20.0f));  // many equal values
        e->isDead = next() < 0.1f;
        e->damageTimeTimer = next() < 0.3f ? 1.0f : 0.0f;
    }
    ctrl.Update(0.0f);  // places everyone, offsets included
    struct Expected {
        Enemy* first = nullptr;
        Enemy* last = nullptr;
        Enemy* weak = nullptr;
        Enemy* firstUnIced = nullptr;
        Enemy* lastUnIced = nullptr;
        int within = 0;
    };
    const auto plainWalk = [&](Vec2 at, float range, const Enemy* excluded) {
        Expected want;
        float first = 0.0f, last = 1e30f, weak = 1e30f, firstUnIced = 0.0f, lastUnIced = 1e30f;
        for (Enemy* e : ctrl.ActiveEnemies()) {
            if (e->isDead || e == excluded) continue;
            const float d2 = (e->ObjectPosition() - at).SqrLength();
            if (d2 < range * range) ++want.within;
            if (d2 > range * range) continue;
            if (e->distance > first) first = e->distance, want.first = e;
            if (e->distance < last) last = e->distance, want.last = e;
            if (e->health < weak) weak = e->health, want.weak = e;
            if (e->damageTimeTimer > 0.0f) continue;
            if (e->distance > firstUnIced) firstUnIced = e->distance, want.firstUnIced = e;
            if (e->distance < lastUnIced) lastUnIced = e->distance, want.lastUnIced = e;
        }
        return want;
    };
    const auto icing = [](Enemy* unIced, Enemy* any) { return unIced != nullptr ? unIced : any; };
    for (int q = 0; q < 300; ++q) {
        const Vec2 at{next() * 6.0f - 3.0f, next() * 10.0f - 5.0f};
        const float range = next() * 3.0f;
        const Expected want = plainWalk(at, range, nullptr);
        EXPECT_EQ(ctrl.GetFirstEnemy(at, range, TowerType::CookieJar, false), want.first) << q;
        EXPECT_EQ(ctrl.GetLastEnemy(at, range, TowerType::CookieJar, false), want.last) << q;
        EXPECT_EQ(ctrl.GetWeakestEnemy(at, range, TowerType::CookieJar, false), want.weak) << q;
        EXPECT_EQ(ctrl.GetEnemy(at, range, TowerTargetMode::First, TowerType::IcingGun),
                  icing(want.firstUnIced, want.first)) << q;
        EXPECT_EQ(ctrl.GetEnemy(at, range, TowerTargetMode::Last, TowerType::IcingGun),
                  icing(want.lastUnIced, want.last)) << q;
        EXPECT_EQ(static_cast<int>(ctrl.GetEnemiesInRadius(at, range).size()), want.within) << q;
        if (want.first != nullptr) {
            const EnemyHandle skip[] = {EnemyHandle(want.first)};
            EXPECT_EQ(ctrl.GetFirstEnemy(at, range, TowerType::CookieJar, false, skip),
                      plainWalk(at, range, want.first).first) << q;
        }
        // A distance written between two queries (special logic, a tool) counts at once.
        if (q % 50 == 49 && want.last != nullptr) {
            want.last->distance = winding.Length() * static_cast<float>(2 + q);
            EXPECT_EQ(ctrl.GetFirstEnemy(at, range, TowerType::CookieJar, false), want.last) << q;
        }
    }
}

}  // namespace
}  // namespace ok
