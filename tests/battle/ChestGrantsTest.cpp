// A chest claimed from the progress bar is paid in cards exactly once: at the claim, or at the
// next battle start when the game stopped in between or when it was claimed by a build whose
// chests gave nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/ChestGrants.h"
#include "battle/WaveProgress.h"
#include "cards/CardsData.h"
#include "economy/rewards/RewardsManager.h"
#include "platform/Preferences.h"
#include "support/EconomyWorld.h"

namespace ok {
namespace {

GameConfig::Reward Reward(int waveUnlock, ItemType type, int subType, uint64_t amount = 1) {
    GameConfig::Reward r;
    r.wave_unlock = waveUnlock;
    r.type = type;
    r.sub_type = subType;
    r.amount = amount;
    return r;
}

// A run of 50 waves: rainbow cookies at 2, a small chest at 10, a medium one at 20.
GameConfig::Root ChestBalance() {
    GameConfig::Root root = test::MakeEconomyBalance();
    GameConfig::WaveData last = root.balance.worlds[0].waves.front();
    last.number = 49;
    root.balance.worlds[0].waves.push_back(last);
    root.balance.worlds[0].rewards = {Reward(2, ItemType::HardCurrency, 0, 5), Reward(10, ItemType::Chest, 0),
                                      Reward(20, ItemType::Chest, 1)};
    return root;
}

std::string Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "claimed_before_chests" / (name + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int TotalCopies() {
    int copies = 0;
    for (const CardData& card : CardsManager::Get().Cards()) copies += card.count;
    return copies;
}

class ChestGrantsTest : public testing::Test {
protected:
    ChestGrantsTest() : world(ChestBalance()) {
        Preferences::Reset();
        RewardsManager::Reset();
        WaveProgress::grantChest() = &ChestGrants::GrantClaimedChest;
    }
    ~ChestGrantsTest() override {
        WaveProgress::grantChest() = nullptr;
        RewardsManager::Reset();
        Preferences::Reset();
    }

    // A fresh process over the same folder: cards and claims as saved, then the battle's start.
    int Start() {
        CardsManager::ResetInstance();
        CardsManager::Get().SetStorage(LocalStorage());
        CardsManager::Get().Load();
        RewardsManager::Reset();
        RewardsManager::Get().InitRewards(0, &*world.worlds);
        return ChestGrants::PayClaimedChests(WorldType::World1);
    }

    test::EconomyWorld world;
};

TEST_F(ChestGrantsTest, ChestsClaimedBeforeChestsGaveCardsArePaidOnceAtTheNextStart) {
    world.folder.Write("world_0_rewards", Fixture("world_0_rewards"));
    world.folder.Write("data2", Fixture("data2"));

    EXPECT_EQ(Start(), 2) << "the small chest of wave 10 and the medium one of wave 20; not the coins of wave 2";
    EXPECT_EQ(TotalCopies(), 1 + 3 + 10);
    const auto saved = LocalStorage().Load<CardsData>("data2");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->chest_claims_paid, (std::vector<int32_t>{3, 0, 0}));

    for (int restart = 0; restart < 2; ++restart) {
        EXPECT_EQ(Start(), 0) << "restart " << restart;
        EXPECT_EQ(TotalCopies(), 14);
    }
}

TEST_F(ChestGrantsTest, AClaimFromTheBarIsPaidAtOnceAndNotAgain) {
    EXPECT_EQ(Start(), 0);
    WaveProgress bar;
    bar.SetWave(3, 3);
    ASSERT_TRUE(bar.UiEvent_NextRewardClicked({0, 0}));  // the coins
    bar.SetWave(11, 11);
    ASSERT_TRUE(bar.UiEvent_NextRewardClicked({0, 0}));  // the small chest
    EXPECT_EQ(TotalCopies(), 3);
    EXPECT_EQ(CardsManager::Get().ChestClaimsPaid(WorldType::World1), 2);
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(TotalCopies(), 3);
}

// The game stops after the claim was saved and before the chest's cards were: the next start
// pays it, and a later claim does not pay it a second time.
TEST_F(ChestGrantsTest, AClaimCutShortIsPaidAtTheNextStart) {
    EXPECT_EQ(Start(), 0);
    ASSERT_TRUE(RewardsManager::Get().ClaimItem(10));
    EXPECT_EQ(TotalCopies(), 0);
    EXPECT_EQ(Start(), 1);
    EXPECT_EQ(TotalCopies(), 3);

    WaveProgress bar;
    bar.SetWave(21, 21);
    ASSERT_TRUE(bar.UiEvent_NextRewardClicked({0, 0}));  // the coins of wave 2, still waiting
    ASSERT_TRUE(bar.UiEvent_NextRewardClicked({0, 0}));  // the medium chest
    EXPECT_EQ(TotalCopies(), 13);
    EXPECT_EQ(Start(), 0);
    EXPECT_EQ(TotalCopies(), 13);
}

}  // namespace
}  // namespace ok
