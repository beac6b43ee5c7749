// Which wave rewards exist, which are claimed, and what the progress bar offers next.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/WaveProgress.h"
#include "ui/ItemProps.h"
#include "economy/rewards/RewardsManager.h"
#include "engine/Clickable.h"
#include "engine/GameObject.h"
#include "platform/Log.h"
#include "support/EconomyWorld.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"

namespace ok {
namespace {

// Builds a small two-world balance, loads it into the singleton rewards manager and checks what
// can be claimed, what gets stored and what the wave bar shows. Tests call Init first, which sets
// the singleton to one world; a WaveProgress then gets its waves through SetWave and looks at the
// same singleton, so claims made directly on the manager also move the bar on. Waves are counted
// in two ways: lookups, claims and saved entries use numbers from one, while WaveIndex is expected
// to be one less for configured rewards. The last test stands apart and checks item display names.
GameConfig::Reward Reward(int waveUnlock, ItemType type, int subType = 0, uint64_t amount = 1) {
    GameConfig::Reward r;
    r.wave_unlock = waveUnlock;
    r.type = type;
    r.sub_type = subType;
    r.amount = amount;
    return r;
}

// World 0: a run of 50 waves with hard currency at 2, a small chest at 10, a key at 30 and a
// ribbon at 12; world 1 only a large chest at 20. World 0's spots open at 0, 2, 5 and 12.
GameConfig::Root RewardsBalance() {
    GameConfig::Root root = test::MakeEconomyBalance();
    // The front wave serves as a template and only its number changes. That number counts from
    // zero, so 49 ends a run of 50 waves. The run length matters below: wave 52 folds back to wave
    // 2 and wave 60 to wave 10.
    GameConfig::WaveData last = root.balance.worlds[0].waves.front();
    last.number = 49;
    root.balance.worlds[0].waves.push_back(last);
    // The list is out of wave order, so a manager that merely kept the input order would fail the
    // tests that expect ascending waves.
    root.balance.worlds[0].rewards = {Reward(30, ItemType::WorldKey), Reward(10, ItemType::Chest, 0),
                                      Reward(2, ItemType::HardCurrency, 0, 5), Reward(12, ItemType::WorldRibbon)};
    // The pairs hold a spot's id and its opening wave; the id comes back later as the reward's sub
    // type.
    root.balance.worlds[0].tower_spots = {{0, 0}, {1, 2}, {2, 5}, {3, 12}};
    last.number = 39;
    root.balance.worlds[1].waves.push_back(last);
    root.balance.worlds[1].rewards = {Reward(20, ItemType::Chest, 2)};
    return root;
}

// The manager is a singleton that outlives a single test, so it is reset on both sides. The
// destructor body runs before the members are destroyed, which means the reset happens while the
// world handed to InitRewards still exists.
class RewardsManagerTest : public testing::Test {
protected:
    RewardsManagerTest() : world(RewardsBalance()) { RewardsManager::Reset(); }
    ~RewardsManagerTest() override { RewardsManager::Reset(); }

    // Can be called repeatedly within a test to switch worlds or to read the stored claims afresh.
    // Without a spot manager the openings are empty, so only configured rewards appear.
    RewardsManager& Init(int worldIndex = 0, const TowerSpotManager* spots = nullptr) {
        const std::vector<RewardsManager::SpotOpening> openings = spots != nullptr ? spots->Openings(worldIndex) : std::vector<RewardsManager::SpotOpening>{};
        RewardsManager::Get().InitRewards(worldIndex, &*world.worlds, openings);
        return RewardsManager::Get();
    }
    // Reads the stored document instead of asking the rewards manager, so a claim held only in
    // memory would not show up. Waves come in stored order, and a world without a document gives
    // an empty list.
    static std::vector<int> SavedClaims(int worldIndex) {
        std::vector<int> waves;
        if (auto saved = PersistentDataManager::Get().LoadRewards(worldIndex)) {
            for (const auto& c : saved->claimed_items) waves.push_back(c.wave_number);
        }
        return waves;
    }

    test::EconomyWorld world;
};

TEST_F(RewardsManagerTest, ConfiguredRewardsAreSplitIntoAutomaticAndClaimableListsByWave) {
    RewardsManager& rewards = Init();
    // Ribbon and key form the automatic list, sorted as waves 12 and 30; coins and chest form the
    // claimable one, as waves 2 and 10. Wave 30 is stored as index 29.
    ASSERT_EQ(rewards.RewardItems().size(), 2u);
    EXPECT_EQ(rewards.RewardItems()[0].GetItemType(), ItemType::WorldRibbon);
    EXPECT_EQ(rewards.RewardItems()[1].GetItemType(), ItemType::WorldKey);
    EXPECT_EQ(rewards.RewardItems()[1].WaveIndex(), 29);
    ASSERT_EQ(rewards.ClaimableRewardItems().size(), 2u);
    EXPECT_EQ(rewards.ClaimableRewardItems()[0].Amount(), 5u);
    EXPECT_TRUE(rewards.ClaimableRewardItems()[1].ManualClaim());

    // The flag picks the list: false searches the automatic rewards, true the claimable ones. The
    // lookup takes a wave number, so 30 finds the key and 29, its index, finds nothing.
    EXPECT_EQ(rewards.GetRewardItem(30, false)->GetItemType(), ItemType::WorldKey);
    EXPECT_FALSE(rewards.GetRewardItem(10, false)) << "chests are never announced";
    EXPECT_FALSE(rewards.GetRewardItem(29, false));
}

TEST_F(RewardsManagerTest, SpotsOpeningFromWaveThreeAreAnnouncedAsRewards) {
    // One child is made for each of the four configured spots, with its components in place before
    // the spot manager is initialised from the parent.
    GameObject parent("Spots");
    for (int i = 0; i < 4; ++i) {
        GameObject& spot = parent.CreateChild("TowerSpot");
        spot.AddComponent<Clickable>();
        spot.AddComponent<TowerSpot>();
    }
    TowerSpotManager spots;
    spots.Init(parent);
    RewardsManager& rewards = Init(0, &spots);

    std::vector<std::pair<ItemType, int>> announced;
    // Adding one turns the index back into a wave number. The spots opening at 0 and 2 must be
    // absent from the result, leaving those of waves 5 and 12.
    for (const RewardItem& r : rewards.RewardItems()) announced.emplace_back(r.GetItemType(), r.WaveIndex() + 1);
    // Spot 3 shares wave 12 with the ribbon; the configured reward keeps the first place.
    const std::vector<std::pair<ItemType, int>> expected{
        {ItemType::TowerSpot, 5}, {ItemType::WorldRibbon, 12}, {ItemType::TowerSpot, 12}, {ItemType::WorldKey, 30}};
    EXPECT_EQ(announced, expected);
    EXPECT_EQ(rewards.GetRewardItem(5, false)->SubType(), 2);

    struct Case {
        int highestWaveNumber;
        int nextWaveIndex;  // -1: none
    };
    // The next reward must lie strictly after the highest wave: 4 still gives wave 5 (index 4),
    // but 5 already gives wave 12 (index 11). From 12 both rewards of that wave are skipped and
    // the key follows; after 30 nothing is left.
    for (const Case c : {Case{1, 4}, Case{4, 4}, Case{5, 11}, Case{12, 29}, Case{30, -1}}) {
        const std::optional<RewardItem> next = rewards.FindNextAutoclaimableReward(c.highestWaveNumber);
        EXPECT_EQ(next ? next->WaveIndex() : -1, c.nextWaveIndex) << "highest wave " << c.highestWaveNumber;
    }
}

TEST_F(RewardsManagerTest, ClaimableRewardsRepeatWithTheRunUpToWaveHundredThenGrowFromOne) {
    RewardsManager& rewards = Init();
    struct Case {
        int waveNumber;
        std::optional<ItemType> type;
        int waveIndex;
        uint64_t amount;
    };
    // Up to wave 100 the number folds into the 50-wave run, so 52 gives the coins of wave 2 and
    // 100 lands on the empty wave 50. From 101 the expected index equals the number asked for, and
    // the amounts go 1, 2, 2, 3, 3, 4, 5, 5, 6, 6 before starting again at 111. Wave 162 is 60
    // past 102 and so gives 2 as well.
    const Case cases[] = {
        {0, std::nullopt, 0, 0},   {-49, std::nullopt, 0, 0}, {1, std::nullopt, 0, 0},
        {2, ItemType::HardCurrency, 1, 5}, {10, ItemType::Chest, 9, 1}, {52, ItemType::HardCurrency, 1, 5},
        {60, ItemType::Chest, 9, 1},       {100, std::nullopt, 0, 0},   {101, ItemType::HardCurrency, 101, 1},
        {102, ItemType::HardCurrency, 102, 2}, {103, ItemType::HardCurrency, 103, 2}, {104, ItemType::HardCurrency, 104, 3},
        {105, ItemType::HardCurrency, 105, 3}, {106, ItemType::HardCurrency, 106, 4}, {107, ItemType::HardCurrency, 107, 5},
        {108, ItemType::HardCurrency, 108, 5}, {109, ItemType::HardCurrency, 109, 6}, {110, ItemType::HardCurrency, 110, 6},
        {111, ItemType::HardCurrency, 111, 1}, {110 + 52, ItemType::HardCurrency, 162, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wave number " + std::to_string(c.waveNumber));
        const std::optional<RewardItem> r = rewards.GetRewardItem(c.waveNumber, true);
        ASSERT_EQ(r.has_value(), c.type.has_value());
        // The assertion above has matched presence with the table, so an empty result is correct
        // here and has no fields to compare.
        if (!r) continue;
        EXPECT_EQ(r->GetItemType(), *c.type);
        EXPECT_EQ(r->WaveIndex(), c.waveIndex);
        EXPECT_EQ(r->Amount(), c.amount);
        EXPECT_TRUE(r->ManualClaim());
    }
}

// The bar as the player sees it at each wave, for the chest of wave 10 (the hard currency of
// wave 2 already taken).
TEST_F(RewardsManagerTest, TheChestIconGreysAtNineOpensAtTenAndIsNeverOfferedAgain) {
    RewardsManager& rewards = Init();
    // Until the coins of wave 2 are claimed they come before the chest, and the bar would offer
    // them instead.
    ASSERT_TRUE(rewards.ClaimItem(2));
    WaveProgress bar;
    struct Case {
        int shownWave;
        bool shown;
        bool claimable;
    };
    for (const Case c : {Case{8, false, false}, Case{9, true, false}, Case{10, true, true}}) {
        bar.SetWave(c.shownWave, c.shownWave);
        ASSERT_TRUE(bar.CurrentReward());
        EXPECT_EQ(bar.CurrentReward()->GetItemType(), ItemType::Chest);
        EXPECT_EQ(bar.NextRewardShown(), c.shown) << "wave " << c.shownWave;
        EXPECT_EQ(bar.NextRewardClaimable(), c.claimable) << "wave " << c.shownWave;
        if (!c.claimable) {
            EXPECT_FALSE(bar.UiEvent_NextRewardClicked({0, 0})) << "wave " << c.shownWave;
        }
    }
    {
        // The capture lives in its own block so that it counts only messages from this click. The
        // loop left the bar at wave 10, where the chest is claimable.
        LogCapture log;
        EXPECT_TRUE(bar.UiEvent_NextRewardClicked({0, 0}));
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "a chest cannot be opened yet: said once";
    }
    EXPECT_EQ(SavedClaims(0), (std::vector<int>{2, 10}));
    EXPECT_TRUE(rewards.IsClaimed(10));
    // Wave 60 folds to index 9, so the claim recorded for wave 10 covers it too.
    const std::optional<RewardItem> again = rewards.GetRewardItem(60, true);
    ASSERT_TRUE(again);
    EXPECT_TRUE(rewards.IsClaimed(again->WaveIndex() + 1)) << "the next run's chest is the same, claimed reward";

    // The next rewards in order, each taken as it comes: the second run offers nothing again
    // (its coins of wave 52 and chest of wave 60 are the ones already taken), then the generated
    // rewards follow.
    std::vector<int> offered;
    for (int i = 0; i < 4; ++i) {
        const std::optional<RewardItem> next = rewards.GetNextUnclaimedReward();
        ASSERT_TRUE(next);
        offered.push_back(next->WaveIndex() + 1);
        // Claiming inside the loop moves the offer on; without it the same reward would be
        // returned four times.
        ASSERT_TRUE(rewards.ClaimItem(next->WaveIndex() + 1));
    }
    EXPECT_EQ(offered, (std::vector<int>{102, 103, 104, 105}));
}

TEST_F(RewardsManagerTest, GeneratedRewardsPastWaveHundredFollowOneAnotherWaveByWave) {
    RewardsManager& rewards = Init();
    // Everything up to 100 taken.
    for (int n : {2, 10}) ASSERT_TRUE(rewards.ClaimItem(n));
    std::optional<RewardItem> next = rewards.GetNextUnclaimedReward();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->WaveIndex(), 101);
    EXPECT_EQ(next->Amount(), 1u);

    WaveProgress bar;
    // As with the chest, the reward appears one wave early and can be tapped only on its own wave,
    // here 102 for index 101.
    bar.SetWave(101, 101);
    EXPECT_TRUE(bar.NextRewardShown());
    EXPECT_FALSE(bar.NextRewardClaimable());
    bar.SetWave(102, 102);
    ASSERT_TRUE(bar.NextRewardClaimable());
    // Starting from zero makes the balance after the tap equal to the reward's amount, 1.
    Resources::Get().SetHard(0);
    CoinsManager::Get().Init();
    ASSERT_TRUE(bar.UiEvent_NextRewardClicked({540, 1700}));
    EXPECT_EQ(Resources::Get().Hard, 1u);
    EXPECT_EQ(SavedClaims(0).back(), 102);
    next = rewards.GetNextUnclaimedReward();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->Amount(), 2u);
}

TEST_F(RewardsManagerTest, FailedClaimsAreLoggedAndChangeNothing) {
    RewardsManager& rewards = Init();
    ASSERT_TRUE(rewards.ClaimItem(2));
    LogCapture log;
    // A repeated claim is a warning, while a wave without a reward is an error. Both return false
    // and leave the stored list as it was.
    EXPECT_FALSE(rewards.ClaimItem(2));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Reward at wave 2 is already claimed."));
    EXPECT_FALSE(rewards.ClaimItem(3));
    EXPECT_TRUE(log.Has(LogLevel::Error, "No claimable reward at wave 3."));
    EXPECT_FALSE(rewards.ClaimItem(0));
    EXPECT_TRUE(log.Has(LogLevel::Error, "No claimable reward at wave 0."));
    EXPECT_EQ(SavedClaims(0), (std::vector<int>{2}));

    // The bar pays only for a claim that was recorded.
    Resources::Get().SetHard(0);
    CoinsManager::Get().Init();
    WaveProgress bar;
    bar.SetWave(60, 60);
    // The coins are already claimed, so at wave 60 the bar offers the chest of index 9, and the
    // first tap takes it.
    ASSERT_EQ(bar.CurrentReward()->WaveIndex(), 9);
    ASSERT_TRUE(bar.UiEvent_NextRewardClicked({0, 0}));
    EXPECT_FALSE(bar.UiEvent_NextRewardClicked({0, 0})) << "next come the coins past wave 100, not tappable at 60";
    // Neither the chest nor the refused tap may add hard currency.
    EXPECT_EQ(Resources::Get().Hard, 0u);
}

TEST_F(RewardsManagerTest, EachWorldHasItsOwnRewardsAndClaims) {
    Init(0);
    ASSERT_TRUE(RewardsManager::Get().ClaimItem(10));

    // Loading world 1 must replace both the reward lists and the claims in the singleton; the
    // claim for wave 10 stays in world 0's document.
    RewardsManager& rewards = Init(1);
    EXPECT_FALSE(rewards.GetRewardItem(10, true)) << "the first world's chest is not offered in the second";
    EXPECT_TRUE(rewards.ClaimedRewards().claimed_items.empty());
    const std::optional<RewardItem> next = rewards.GetNextUnclaimedReward();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetItemType(), ItemType::Chest);
    EXPECT_EQ(next->SubType(), static_cast<int>(ChestType::Large));
    ASSERT_TRUE(rewards.ClaimItem(20));
    EXPECT_EQ(SavedClaims(0), (std::vector<int>{10}));
    EXPECT_EQ(SavedClaims(1), (std::vector<int>{20}));

    Init(0);
    EXPECT_TRUE(RewardsManager::Get().IsClaimed(10)) << "back in the first world its claims return";
}

TEST_F(RewardsManagerTest, AMissingOrBrokenClaimDocumentStartsWithNoClaims) {
    Init(0);
    ASSERT_TRUE(RewardsManager::Get().ClaimItem(2));
    // The good document is overwritten after the claim, and the following Init has to read it
    // again. The broken text must act like no document: an empty list at version 2, with the coins
    // of wave 2 (index 1) on offer once more.
    world.folder.Write("world_0_rewards", "{ not json");
    LogCapture log;
    RewardsManager& rewards = Init(0);
    EXPECT_TRUE(rewards.ClaimedRewards().claimed_items.empty());
    EXPECT_EQ(rewards.ClaimedRewards().version, 2);
    EXPECT_EQ(rewards.GetNextUnclaimedReward()->WaveIndex(), 1);
}

TEST_F(RewardsManagerTest, TheWaveTextNamesTheNextAnnouncedReward) {
    Init();
    WaveProgress bar;
    struct Case {
        int wave, highest;
        const char* text;
    };
    // The first number is the wave shown, the second the highest reached, and only the latter
    // picks the reward: 5 with 29 names wave 30, 12 with 30 names none. The chest of wave 10 is
    // passed over at wave 3 because the text names automatic rewards only.
    for (const Case c : {Case{3, 3, "WAVE 3 \u00b7 REWARD AT WAVE 12"}, Case{12, 12, "WAVE 12 \u00b7 REWARD AT WAVE 30"},
                         Case{5, 29, "WAVE 5 \u00b7 REWARD AT WAVE 30"},
                         Case{12, 30, "WAVE 12"}}) {
        bar.SetWave(c.wave, c.highest);
        EXPECT_EQ(bar.WaveText(), c.text);
    }
}

TEST_F(RewardsManagerTest, DeveloperClaimTakesEverythingUpToTheHighestWave) {
    world.worlds->SetHighestWaveIndex(0, 59);  // wave 60 reached
    RewardsManager& rewards = Init();
    rewards.Debug_ClaimRewardsUpToHighestWave();
    // Waves 52 and 60 are within reach but fold to 2 and 10, so they add no entries of their own.
    EXPECT_EQ(SavedClaims(0), (std::vector<int>{2, 10})) << "the second run repeats only what is taken";
    EXPECT_EQ(rewards.GetNextUnclaimedReward()->WaveIndex(), 101);
}

TEST(ItemPropsTest, DisplayNames) {
    test::EconomyWorld world;
    struct Case {
        ItemType type;
        int subType;
        const char* name;
    };
    // An unknown chest size or item type must give "Unknown", whereas a tower spot keeps its name
    // whatever the sub type, as 9 shows.
    const Case cases[] = {
        {ItemType::Chest, 0, "Small Chest"},   {ItemType::Chest, 1, "Medium Chest"}, {ItemType::Chest, 2, "Large Chest"},
        {ItemType::Chest, 7, "Unknown"},       {ItemType::WorldKey, 0, "World Key"}, {ItemType::TowerSpot, 9, "Tower Spot"},
        {ItemType::HardCurrency, 0, "Rainbow Cookie"}, {ItemType::AttackButton, 0, "Attack Button"},
        {ItemType::SoftCurrency, 1, "Unknown"}, {ItemType::WorldRibbon, 0, "Milkshake"}, {ItemType::Cupcakes, 0, "Unknown"},
        {ItemType::Puzzle, 1, "Unknown"},      {ItemType::Tower, 99, "Unknown"},     {static_cast<ItemType>(42), 0, "Unknown"},
    };
    for (const Case& c : cases) EXPECT_EQ(ItemProps::GetName(c.type, c.subType), c.name);
}

}  // namespace
}  // namespace ok
