// Devices of older versions against the migration chain: which steps run, in what order, and what
// their documents become.
#include <gtest/gtest.h>

#include "MigrationTest.h"
#include "cards/CardsData.h"
#include "migrations/AppDataMigration.h"
#include "migrations/Updaters.h"
#include "persistence/AppVersion.h"
#include "persistence/records/AppVersionV1.h"
#include "persistence/records/HardCurrencyV1.h"
#include "persistence/records/RewardsDataV1.h"
#include "persistence/records/Version.h"

namespace ok::test {
namespace {

std::vector<int> WavesOf(const RewardsDataV2& rewards) {
    std::vector<int> waves;
    for (const auto& item : rewards.claimed_items) waves.push_back(item.wave_number);
    return waves;
}

std::vector<TowerType> KindsOf(const GameProgressDataV3& progress) {
    std::vector<TowerType> kinds;
    for (const auto& tower : progress.towers) kinds.push_back(tower.type);
    return kinds;
}

class AppDataMigrationTest : public MigrationTest {};

// fixtures/device_v30: version 30 left claimed rewards by sequence, one away start, fast forward
// inside each battle (with a retired fast-forward tower standing in both), cards at level 1 whose
// copies allow level 4, the old login streak and tower list, two worlds open and 50 rainbow cookies.
TEST_F(AppDataMigrationTest, AVersion30DeviceRunsEveryLaterStepInOrderAndEndsInTodaysLayouts) {
    CopyDevice("device_v30");
    EXPECT_EQ(AppDataMigration::Run(PersistentDataManager::Get()), 30);

    EXPECT_EQ(StepsRun(), (std::vector<int>{34, 38, 54, 67, 69, 74, 77, 89}));
    EXPECT_TRUE(log.Has(LogLevel::Info, "App version has changed. Last run version: 30, current version: " +
                                            std::to_string(AppVersion::CurrentVersion())));
    EXPECT_FALSE(log.Contains("Couldn't update app data."));
    EXPECT_EQ(Load<AppVersionV1>("app_version")->app_version, AppVersion::CurrentVersion());

    // 34: the (sequence + 1)-th reward of the kind in the world's list gives the wave.
    EXPECT_EQ(WavesOf(*Load<RewardsDataV2>("world_0_rewards")), (std::vector<int>{2, 6, 10, 11, 13, 20}));
    EXPECT_EQ(WavesOf(*Load<RewardsDataV2>("world_1_rewards")), (std::vector<int>{2, 14}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't find wave number for reward item HardCurrency, 0, 9."));
    // 38: the away start is the first world's; the retired towers are gone, the others kept.
    EXPECT_EQ(*Load<IdleBonusDataV2>("idle_bonus"), (IdleBonusDataV2{2, {{0, 1600000000}}}));
    EXPECT_EQ(KindsOf(*Load<GameProgressDataV3>("world_0_game_progress")),
              (std::vector<TowerType>{TowerType::CookieJar, TowerType::IcingGun}));
    EXPECT_EQ(KindsOf(*Load<GameProgressDataV3>("world_1_game_progress")), (std::vector<TowerType>{TowerType::Scale}));
    // 54, then 69: the worlds' counters, then their sum with the mode off.
    EXPECT_EQ(*Load<FastForwardDataV1>("world_0_fast_forward"), (FastForwardDataV1{1, 240.0f, true}));
    EXPECT_EQ(*Load<FastForwardDataV1>("world_1_fast_forward"), (FastForwardDataV1{1, 120.5f, false}));
    EXPECT_EQ(*Load<FastForwardDataV1>("fast_forward"), (FastForwardDataV1{1, 360.5f, false}));
    // 74.
    EXPECT_EQ(*Load<LoginStreakV2>("login_streak"), (LoginStreakV2{2, 1600003600, 5}));
    // 77: the kinds of the two open worlds in kind order, then the cake and the steam blaster.
    std::vector<TowerType> unlocked;
    const auto towers = Load<TowerTypeDataV1>("towers");
    ASSERT_TRUE(towers.has_value());
    for (const auto& entry : towers->towerunlocks) {
        EXPECT_TRUE(entry.unlocked);
        unlocked.push_back(entry.tower_type);
    }
    using enum TowerType;
    EXPECT_EQ(unlocked, (std::vector<TowerType>{CookieJar, Catapult, RollingPinLauncher, Mixer, IcingGun, Scale,
                                                Toaster, Cake, SteamBlaster}));
    // 67 raised the two cards to level 4 before 89 priced them: 3 + 5 + 10 each. Priced at their
    // stored level 1 they would refund nothing.
    std::vector<int> levels;
    const auto cards = Load<CardsData>("data2");
    ASSERT_TRUE(cards.has_value());
    for (const CardData& card : cards->cards) levels.push_back(card.level);
    EXPECT_EQ(levels, (std::vector<int>{4, 4, 1}));
    EXPECT_EQ(Load<HardCurrencyV1>("hard")->hard, 50u + 36u);
    EXPECT_EQ(Preferences::Get().GetInt("RefundedHardCurrency"), 36);
    EXPECT_EQ(Preferences::Get().GetInt("Rate Game"), 1);
}

TEST_F(AppDataMigrationTest, OnlyTheStepsNewerThanTheLastRunVersionRun) {
    const int current = AppVersion::CurrentVersion();
    const struct {
        int last;  // 0: no "app_version" at all
        std::vector<int> steps;
        bool logsChange;
    } cases[] = {
        {0, {}, false},                                  // a first install migrates nothing
        {26, {27, 34, 38, 54, 67, 69, 74, 77, 89}, true},
        {34, {38, 54, 67, 69, 74, 77, 89}, true},        // a step's own version does not run it again
        {88, {89}, true},
        {89, {}, true},
        {current, {}, false},
        {current + 5, {}, true},                         // a downgrade runs nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        Fresh();
        log.Clear();
        std::filesystem::remove_all(folder.Path() / "app_version");
        if (c.last != 0) {
            ASSERT_TRUE(PersistentDataManager::Get().SaveLastRunAppVersion(c.last));
        }

        EXPECT_EQ(AppDataMigration::Run(PersistentDataManager::Get()), c.last);
        EXPECT_EQ(StepsRun(), c.steps);
        EXPECT_EQ(log.Contains("App version has changed."), c.logsChange);
        // An empty device has nothing to refund, which is no failure.
        EXPECT_FALSE(log.Contains("Couldn't update app data."));
        EXPECT_EQ(PersistentDataManager::Get().LoadLastRunAppVersion(), current);
    }
}

// An app that runs as an older release than the newest step (the scripts can make it one) takes
// only its own steps; the newer one runs, once, with the release that brings it.
TEST_F(AppDataMigrationTest, AStepNewerThanTheRunningAppWaitsForTheAppThatBringsIt) {
    struct RunsAs {
        explicit RunsAs(std::string text) : build(std::exchange(AppVersion::RunningText(), std::move(text))) {}
        ~RunsAs() { AppVersion::RunningText() = build; }
        std::string build;
    };
    CopyDevice("device_v30");
    {
        const RunsAs older("88.0.0");
        AppDataMigration::Run(PersistentDataManager::Get());
    }
    EXPECT_EQ(StepsRun(), (std::vector<int>{34, 38, 54, 67, 69, 74, 77}));
    EXPECT_EQ(PersistentDataManager::Get().LoadLastRunAppVersion(), 88);
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), 50u);

    Fresh();
    log.Clear();
    AppDataMigration::Run(PersistentDataManager::Get());
    EXPECT_EQ(StepsRun(), (std::vector<int>{89}));
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), 50u + 36u);
}

// fixtures/device_v20: an old layout the game cannot read, beside the device's own files.
TEST_F(AppDataMigrationTest, AVersion20DeviceStartsAfreshButKeepsWhatIsNotTheGames) {
    CopyDevice("device_v20");
    AppDataMigration::Run(PersistentDataManager::Get());

    EXPECT_EQ(StepsRun(), (std::vector<int>{27, 34, 38, 54, 67, 69, 74, 77, 89}));
    EXPECT_FALSE(log.Contains("Couldn't update app data."));
    for (const char* gone : {"hard", "world_0_soft", "world_3_soft", "world_0_game_progress", "game_progress_state.json",
                             "data2", "settingsdata", "statsdata", "achdata", "data3shopad"}) {
        EXPECT_FALSE(folder.Exists(gone)) << gone;
    }
    // The later steps wrote today's fresh layouts (no cards, so no refund).
    EXPECT_EQ(*Load<FastForwardDataV1>("fast_forward"), (FastForwardDataV1{1, 0.0f, false}));
    EXPECT_EQ(Load<TowerTypeDataV1>("towers")->towerunlocks.size(), 7u);  // the first world's five, cake, steam
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), 0u);
    EXPECT_EQ(PersistentDataManager::Get().LoadLastRunAppVersion(), AppVersion::CurrentVersion());

    for (const char* kept : {"preferences.json", "settings.json", "notifications.json", "analytics.jsonl",
                             "custom_game_config.json", "cache/images/picture"}) {
        EXPECT_TRUE(folder.Exists(kept)) << kept;
    }
    EXPECT_EQ(Preferences::Get().GetInt("ShowBuyTower"), 3);
    EXPECT_FALSE(Preferences::Get().HasKey("RefundedHardCurrency"));
}

TEST_F(AppDataMigrationTest, ADocumentOfAnUnknownLayoutStopsTheChainAndIsNeverRetried) {
    CopyDevice("device_v30");
    folder.Write("world_1_rewards", R"({"version": 2, "claimed_items": [{"wave_number": 7}]})");
    AppDataMigration::Run(PersistentDataManager::Get());

    EXPECT_TRUE(log.Has(LogLevel::Error, "Wrong 'world_1_rewards' file version. Expected 1, found 2"));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't update app data."));
    EXPECT_EQ(StepsRun(), (std::vector<int>{34}));
    // The failed step changed nothing, not even the first world it could have converted.
    EXPECT_TRUE(Load<RewardsDataV1>("world_0_rewards").has_value());
    EXPECT_EQ(Load<ok::Version>("idle_bonus")->version, 1);
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), 50u);
    EXPECT_EQ(PersistentDataManager::Get().LoadLastRunAppVersion(), AppVersion::CurrentVersion());
}

TEST_F(AppDataMigrationTest, UnreadableDocumentsCountAsMissingAndTheChainGoesOn) {
    CopyDevice("device_v30");
    folder.Write("idle_bonus", "{\"version\": 1, \"idle_start_timestamp\": ");
    folder.Write("login_streak", "not a document");
    folder.Write("data2", "[1, 2, 3]");
    AppDataMigration::Run(PersistentDataManager::Get());

    EXPECT_EQ(StepsRun(), (std::vector<int>{34, 38, 54, 67, 69, 74, 77, 89}));
    EXPECT_FALSE(log.Contains("Couldn't update app data."));
    EXPECT_EQ(folder.Read("login_streak"), "not a document");
    EXPECT_FALSE(Load<IdleBonusDataV2>("idle_bonus").has_value());
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), 50u);
    EXPECT_FALSE(Preferences::Get().HasKey("RefundedHardCurrency"));
}

TEST_F(AppDataMigrationTest, HostileNumbersAreBroughtIntoRangeBeforeTheyAreConverted) {
    ASSERT_TRUE(PersistentDataManager::Get().SaveLastRunAppVersion(30));
    std::string cards = R"({"version": 1, "cards": [)";
    // The same maxed card a thousand times pays once; levels above 10 cost nothing.
    for (int i = 0; i < 1000; ++i) cards += R"({"cardCategory": 0, "itemType": 3, "itemPropertyType": 0, "count": 2000000000, "level": 1},)";
    cards += R"({"cardCategory": 9, "itemType": 0, "itemPropertyType": 0, "count": 400, "level": 50},)";
    cards += R"({"cardCategory": 1, "itemType": 2, "itemPropertyType": 0, "count": -7, "level": -5}]})";
    folder.Write("data2", cards);
    folder.Write("login_streak", R"({"version": 1, "last_login_timestamp": -100, "day": -3})");
    folder.Write("idle_bonus", R"({"version": 1, "idle_start_timestamp": -1})");
    folder.Write("world_0_rewards", R"({"version": 1, "claimed_items": [{"type": 99, "sub_type": 0, "sequence": 0},
        {"type": 4, "sub_type": 0, "sequence": -1}, {"type": 4, "sub_type": 0, "sequence": 2}]})");
    folder.Write("world_0_game_progress", R"({"version": 3, "fastForwardTimer": 3e38})");
    folder.Write("world_1_game_progress", R"({"version": 3, "fastForwardTimer": 3e38})");
    AppDataMigration::Run(PersistentDataManager::Get());

    EXPECT_FALSE(log.Contains("Couldn't update app data."));
    constexpr int kLevelTenPaid = 3 + 5 + 10 + 20 + 30 + 45 + 60 + 80 + 100;
    EXPECT_EQ(Preferences::Get().GetInt("RefundedHardCurrency"), kLevelTenPaid);
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), static_cast<std::uint64_t>(kLevelTenPaid));
    EXPECT_EQ(*Load<LoginStreakV2>("login_streak"), (LoginStreakV2{2, 0, 1}));
    EXPECT_EQ(*Load<IdleBonusDataV2>("idle_bonus"), (IdleBonusDataV2{2, {{0, 0}}}));
    EXPECT_EQ(WavesOf(*Load<RewardsDataV2>("world_0_rewards")), (std::vector<int>{25}));
    const auto fastForward = Load<FastForwardDataV1>("fast_forward");
    ASSERT_TRUE(fastForward.has_value());
    EXPECT_EQ(fastForward->fastForwardTimer, static_cast<float>(SavedLimits::MaxCount));
}

}  // namespace
}  // namespace ok::test
