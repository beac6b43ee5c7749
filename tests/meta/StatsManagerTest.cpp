// The lifetime statistics: counters, the first tower's date and what survives a restart.
#include <gtest/gtest.h>

#include <memory>

#include "meta/StatsManager.h"
#include "persistence/LocalStorage.h"
#include "platform/LocalClock.h"
#include "platform/ManualLocalTimeProvider.h"
#include "support/TempDataFolder.h"

namespace ok::test {
namespace {

// Checks date formatting through a table of instants and offsets, then drives the statistics
// manager through simulated restarts over one temporary data folder. The restart tests change or
// hand-write the saved record, start the manager again and read back what it restored. A manual
// clock stands in for the device's, so the recorded dates are fixed.
struct DateCase {
    // Becomes the suffix of the generated test's name, so it must be unique in the table and hold
    // only letters, digits or underscores.
    const char* name;
    std::int64_t utcSeconds;
    std::int32_t offset;
    const char* expected;
};

class StatsDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(StatsDate, IsTheLocalDayInFullEnglish) {
    const DateCase& c = GetParam();
    // The time goes in as microseconds and the offset as seconds. For 1614904200 and -3600, 00:30
    // UTC on March 5 becomes 23:30 on March 4.
    EXPECT_EQ(StatsManager::FormatDate({c.utcSeconds * 1'000'000, c.offset}), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Days, StatsDate,
    ::testing::Values(DateCase{"SingleDigitDay", 1614902400, 0, "March 5, 2021"},  // 2021-03-05 00:00 UTC
                      DateCase{"LeapDay", 1709208000, 0, "February 29, 2024"},
                      // 23:30 UTC is already the next day an hour east, and still the same day west.
                      DateCase{"EastOfUtcCrossesMidnight", 1614987000, 3600, "March 6, 2021"},
                      DateCase{"WestOfUtcStaysBehind", 1614904200, -3600, "March 4, 2021"},
                      DateCase{"NewYearsEve", 1703980800, 0, "December 31, 2023"},
                      DateCase{"BeforeTheEpoch", -86400, 0, "December 31, 1969"}),
    [](const ::testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

class Stats : public ::testing::Test {
protected:
    void SetUp() override {
        StatsManager::Reset();
        LocalClock::Set(clock);
    }
    void TearDown() override {
        // The clock and the manager are global, so both are cleared here, before the fixture's own
        // clock and storage are destroyed.
        LocalClock::Set(nullptr);
        StatsManager::Reset();
    }
    // A new start of the app over the same data folder.
    StatsManager& Restart() {
        // Dropping the instance first means that whatever the next one reports came from disk. Use
        // the returned reference afterwards, not one taken before the restart.
        StatsManager::Reset();
        StatsManager::Get().Setup(&storage, nullptr);
        return StatsManager::Get();
    }

    TempDataFolder folder;
    LocalStorage storage;
    std::shared_ptr<ManualLocalTimeProvider> clock = std::make_shared<ManualLocalTimeProvider>(1614902400, 0);
};

TEST_F(Stats, AFreshGameHasZerosNoPlayTimeAndNoFirstTower) {
    StatsManager& stats = Restart();
    // The cast relies on the kinds being numbered from 0 without gaps.
    for (int i = 0; i < kStatTypeCount; ++i) EXPECT_EQ(stats.GetStat(static_cast<StatType>(i)), 0);
    EXPECT_EQ(stats.GetUnFormattedPlayTime(), 0.0f);
    EXPECT_FALSE(stats.FirstTowerPlaced());
}

TEST_F(Stats, TheFirstTowerIsDatedOnceAndRememberedWithoutAnotherSave) {
    StatsManager& stats = Restart();
    stats.SetFirstTowerPlacedDate();
    ASSERT_EQ(stats.GetFirstTowerPlacedDate(), "March 5, 2021");
    // Forty days on is April 14, 2021, so a date written again would show.
    clock->Advance(40 * 86400.0);
    stats.SetFirstTowerPlacedDate();
    EXPECT_EQ(stats.GetFirstTowerPlacedDate(), "March 5, 2021") << "later towers leave the date alone";
    // The app closes before any save moment: the date is on disk all the same.
    EXPECT_EQ(Restart().GetFirstTowerPlacedDate(), "March 5, 2021");
}

TEST_F(Stats, HighestStatsOnlyRiseAndEverythingSurvivesARestart) {
    StatsManager& stats = Restart();
    stats.SetHighestStat(StatType::HighestWave, 30);
    stats.SetHighestStat(StatType::HighestWave, 12);  // a later, lower wave in another world
    for (int i = 0; i < 3; ++i) stats.IncrementStat(StatType::EnemiesKilled);
    stats.IncrementGlobalTimePlayed(3725.0f);
    stats.IncrementGlobalTimePlayed(-5.0f);  // a clock hiccup never takes play time away
    // The counters are saved explicitly before the restart, unlike the first tower's date.
    stats.Save();
    StatsManager& again = Restart();
    EXPECT_EQ(again.GetStat(StatType::HighestWave), 30);
    EXPECT_EQ(again.GetStat(StatType::EnemiesKilled), 3);
    EXPECT_EQ(again.GetUnFormattedPlayTime(), 3725.0f);
    EXPECT_FALSE(again.FirstTowerPlaced());
}

TEST_F(Stats, ARecordWithNoListRestoresNothingAndUnknownKindsAreSkipped) {
    // The play time and date are well formed, yet the empty list alone makes the whole record
    // count for nothing.
    folder.Write("statsdata", R"({"version": 1, "statistics": [], "globalTimePlayed": 99, "firstTowerPlaced": "May 1, 2020"})");
    StatsManager& empty = Restart();
    EXPECT_EQ(empty.GetUnFormattedPlayTime(), 0.0f);
    EXPECT_FALSE(empty.FirstTowerPlaced());

    // Kind 42 does not exist and comes first, so reading 5 for kind 1 proves that the loop goes on
    // past it.
    folder.Write("statsdata", R"({"version": 1, "statistics": [{"type": 42, "currentProgression": 7},
        {"type": 1, "currentProgression": 5}], "globalTimePlayed": 10, "firstTowerPlaced": ""})");
    StatsManager& stats = Restart();
    EXPECT_EQ(stats.GetStat(StatType::EnemiesKilled), 5);
    EXPECT_EQ(stats.GetUnFormattedPlayTime(), 10.0f);
    EXPECT_TRUE(stats.FirstTowerPlaced()) << "an empty date still means a tower was placed";

    // Text that cannot be parsed starts the game as if nothing had been saved.
    folder.Write("statsdata", "{broken");
    EXPECT_FALSE(Restart().FirstTowerPlaced());
}

}  // namespace
}  // namespace ok::test
