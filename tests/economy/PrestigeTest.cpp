// When a world may restart at wave 1, what that earns, and what the cupcakes give back.
#include <gtest/gtest.h>

#include "cards/WorldCardType.h"
#include "meta/PrestigeProps.h"
#include "support/EconomyWorld.h"

namespace ok {
namespace {

class PrestigeTest : public testing::Test {
protected:
    test::EconomyWorld world;
};

TEST_F(PrestigeTest, OfferedFromTheTwentiethWave) {
    EXPECT_FALSE(PrestigeProps::CanWarp(0));
    EXPECT_FALSE(PrestigeProps::CanWarp(18));
    EXPECT_TRUE(PrestigeProps::CanWarp(19));
    EXPECT_TRUE(PrestigeProps::CanWarp(500));
    EXPECT_FLOAT_EQ(PrestigeProps::GetRewardBonusPerCupcake(), 0.01f);
}

TEST_F(PrestigeTest, CupcakeRewardFollowsTheShortorderCardOfTheWorldPlayed) {
    EXPECT_EQ(PrestigeProps::GetCupcakeReward(19), 20);
    EXPECT_EQ(world.worlds->GetCupcakeReward(19), 20);

    // Level 1 of the card is worth 1.1: ceil(1.1 × 30) = 33.
    world.Cards().AddCard(WorldCardType(WorldType::World1, WorldPropertyType::Shortorder));
    EXPECT_EQ(PrestigeProps::GetCupcakeReward(29), 33);
    // Another world's card does nothing here.
    WorldSetup::SetWorld(WorldType::World2);
    EXPECT_EQ(PrestigeProps::GetCupcakeReward(29), 30);
}

TEST_F(PrestigeTest, EachCupcakeAddsOnePercentInItsOwnWorld) {
    EXPECT_FLOAT_EQ(RewardHelper::GetRewardMultiplier(), 1.0f);
    world.worlds->AddCupcakes(0, 37);
    EXPECT_FLOAT_EQ(RewardHelper::GetRewardMultiplier(), 1.37f);
    WorldSetup::SetWorld(WorldType::World3);
    EXPECT_FLOAT_EQ(RewardHelper::GetRewardMultiplier(), 1.0f);

    RewardHelper::Init(nullptr);
    WorldSetup::SetWorld(WorldType::World1);
    EXPECT_FLOAT_EQ(RewardHelper::GetRewardMultiplier(), 1.0f);
}

}  // namespace
}  // namespace ok
