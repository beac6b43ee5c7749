// What a kill pays: the reward at the enemy's level, boosted by the special event, the killing
// tower's and the enemy's reward cards and the world's cupcakes; the level-1 reward caps the coins.
#include <gtest/gtest.h>

#include <limits>

#include "cards/EnemyCardType.h"
#include "cards/TowerCardType.h"
#include "support/EconomyWorld.h"

namespace ok {
namespace {

class KillRewardTest : public testing::Test {
protected:
    test::EconomyWorld world;
};

TEST_F(KillRewardTest, PaysTheRewardAtTheEnemysLevel) {
    // reward 10, reward_scale 2: level 3 pays 14, and at most 5 coins fly.
    const KillReward reward = KillReward::ForKill(EnemyType::Devil, 3, 1.0f, 1.0f);
    EXPECT_EQ(reward.amount, 14u);
    EXPECT_EQ(reward.ceiling, 5u);
}

TEST(KillRewardBoosts, CardsCupcakesAndEventMultiply) {
    struct Case {
        const char* name;
        float towerMod, enemyMod;
        int cupcakes;
        KillReward::EarningsBoost boost;
        uint64_t amount;
    };
    const Case cases[] = {
        {"tower card", 1.3f, 1.0f, 0, nullptr, 13},  // 1.3 is stored just below 1.3
        {"enemy card", 1.0f, 0.5f, 0, nullptr, 5},
        {"both cards", 1.1f, 1.2f, 0, nullptr, 13},  // 13.2
        {"37 cupcakes", 1.0f, 1.0f, 37, nullptr, 13},  // 13.7
        {"event doubles", 1.0f, 1.0f, 0, [](uint64_t r) { return static_cast<double>(r) * 2.0; }, 20},
        {"everything", 1.5f, 2.0f, 100, [](uint64_t r) { return static_cast<double>(r) + 5.0; }, 90},  // 15 × 1.5 × 2 × 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::EconomyWorld fresh;
        if (c.cupcakes > 0) fresh.worlds->AddCupcakes(0, c.cupcakes);
        KillReward::earningsBoost() = c.boost;
        const KillReward reward = KillReward::ForKill(EnemyType::Devil, 1, c.towerMod, c.enemyMod);
        EXPECT_EQ(reward.amount, c.amount);
        EXPECT_EQ(reward.ceiling, 5u);  // the cap ignores every boost
    }
}

TEST_F(KillRewardTest, CupcakesOfAnotherWorldDoNotCount) {
    world.worlds->AddCupcakes(1, 100);
    EXPECT_EQ(KillReward::ForKill(EnemyType::Devil, 1, 1.0f, 1.0f).amount, 10u);
    WorldSetup::SetWorld(WorldType::World2);
    EXPECT_EQ(KillReward::ForKill(EnemyType::Devil, 1, 1.0f, 1.0f).amount, 20u);
}

TEST_F(KillRewardTest, AbsurdInputsSaturateInsteadOfWrapping) {
    const float huge = std::numeric_limits<float>::max();
    EXPECT_EQ(KillReward::Compute(huge, huge, 1, 1, 10).amount, std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(KillReward::Compute(10, -1, 1, 1, 10).amount, 0u);
    EXPECT_EQ(KillReward::Compute(std::numeric_limits<float>::quiet_NaN(), 1, 1, 1, 10).amount, 0u);
    EXPECT_EQ(KillReward::Compute(10, 1, 1, 1, 1).ceiling, 0u);  // half a coin flies as none
}

TEST_F(KillRewardTest, ReadsTheCardValuesThroughTheCollection) {
    // Level 1 of each card is 1.1 in this balance.
    world.Cards().AddCard(TowerCardType(TowerType::Catapult, TowerPropertyType::KillReward));
    world.Cards().AddCard(EnemyCardType(EnemyType::Devil, EnemyPropertyType::Reward));
    const float towerMod = world.Cards().GetTowerMod(TowerType::Catapult, TowerPropertyType::KillReward);
    const float enemyMod = world.Cards().GetEnemyMod(EnemyType::Devil, EnemyPropertyType::Reward);
    // 100 at level 46 × 1.1 × 1.1 = 121.
    EXPECT_EQ(KillReward::ForKill(EnemyType::Devil, 46, towerMod, enemyMod).amount, 121u);
}

}  // namespace
}  // namespace ok
