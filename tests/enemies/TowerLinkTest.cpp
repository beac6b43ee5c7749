// What the enemies take from the tower that hit them, and that a tower gone from the battle
// is never touched again by the goo it left behind.
#include <gtest/gtest.h>

#include <memory>

#include "enemies/EnemiesFixture.h"
#include "engine/GameObject.h"
#include "towers/Tower.h"
#include "towers/TowerViewSprite.h"

namespace ok {
namespace {

class TowerLink : public test::EnemiesFixture {
protected:
    std::unique_ptr<Tower> MakeTower(TowerType type) {
        TowerViewSprite& view = viewObject.AddComponent<TowerViewSprite>();
        view.Bind();
        return std::make_unique<Tower>(type, view);
    }
    static bool Dealt(float taken, float expected) {
        return std::fabs(taken - expected) < 1e-3f || std::fabs(taken - 5.0f * expected) < 1e-3f;
    }
    GameObject viewObject{"TowerView"};
};

TEST_F(TowerLink, SuperchargeDoublesAndKillsAreCredited) {
    std::unique_ptr<Tower> tower = MakeTower(TowerType::CookieJar);
    Enemy& e = Place(EnemyType::Devil, 2.0f, 1000.0f);
    ctrl.Damage(e, 10.0f, tower.get());
    EXPECT_TRUE(Dealt(1000.0f - e.health, 10.0f));
    tower->ChargeTime = 5.0f;
    const float before = e.health;
    ctrl.Damage(e, 10.0f, tower.get());
    EXPECT_TRUE(Dealt(before - e.health, 20.0f));
    EXPECT_EQ(tower->KillCount, 0);
    ctrl.Damage(e, 1e9f, tower.get());
    EXPECT_EQ(tower->KillCount, 1);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].tower, tower.get());
}

TEST_F(TowerLink, GooOutlivesItsTowerWithoutTouchingIt) {
    std::unique_ptr<Tower> tower = MakeTower(TowerType::IcingGun);  // 10 damage a second at level 1
    Enemy& e = Place(EnemyType::Devil, 2.0f, 1000.0f);
    ctrl.DamageOverTime(e, 0.0f, tower.get(), 1.0f);
    ctrl.Update(0.1f);
    EXPECT_TRUE(Dealt(1000.0f - e.health, 1.0f));

    tower.reset();  // sold: the enemy still points at where it stood
    for (int i = 0; i < 4; ++i) {
        const float before = e.health;
        ctrl.Update(0.1f);
        EXPECT_TRUE(Dealt(before - e.health, 1.0f)) << i;
    }
    EXPECT_EQ(e.lastIcingTowerDamagedBy, nullptr);
    // A new tower at the same address must not inherit the old goo's kill.
    std::unique_ptr<Tower> next = MakeTower(TowerType::IcingGun);
    e.health = 0.05f;
    ctrl.Update(0.1f);
    EXPECT_TRUE(e.isDead);
    EXPECT_EQ(next->KillCount, 0);
    ASSERT_EQ(kills.size(), 1u);
    EXPECT_EQ(kills[0].tower, nullptr);
}

}  // namespace
}  // namespace ok
