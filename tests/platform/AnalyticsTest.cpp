/*
 * Drives the analytics singleton and reads back analytics.jsonl from a temporary data folder,
 * where each event is one JSON object on its own line. The fixture resets the singleton around
 * each test and installs a manual clock, so event times are exact. The tests cover the order and
 * shape of events, appending to an existing file, text that isn't valid UTF-8, and a folder that
 * can't be written.
 */
#include "platform/Analytics.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/DataFolder.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/ManualLocalTimeProvider.h"
#include "support/TempDataFolder.h"

namespace ok {
namespace {

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Analytics::Reset();
        LocalClock::Set(clock);
    }
    // The clock is global, so it is taken out again before the next test.
    void TearDown() override {
        Analytics::Reset();
        LocalClock::Set(nullptr);
    }
    // Parsing line by line makes a raw line break inside an event fail as broken JSON.
    std::vector<nlohmann::json> Events() const {
        std::vector<nlohmann::json> events;
        std::istringstream in(folder.Read("analytics.jsonl"));
        for (std::string line; std::getline(in, line);) events.push_back(nlohmann::json::parse(line));
        return events;
    }
    test::TempDataFolder folder;
    std::shared_ptr<ManualLocalTimeProvider> clock = std::make_shared<ManualLocalTimeProvider>(1'700'000'000);
};

TEST_F(AnalyticsTest, EachEventIsOneJsonLineInCallOrder) {
    auto& a = Analytics::Get();
    a.Initialize();
    a.Initialize();  // one session per run
    a.NewLevelCompleteEvent(1, {{"highest_wave", 12}});
    a.NewProgressionEvent(ProgressionStatus::Complete, "World_1", "Wave_12");
    clock->Advance(5);
    a.NewProgressionEvent(ProgressionStatus::Complete, "Tutorial");
    a.NewCustomEvent("RewardEarned", {{"world_index", 0}, {"reward", "Tower Spot"}, {"wave_completed", 4}, {"seconds_played", 95}});
    a.NewDesignEvent("Reward:Tower Spot:World_0:Wave_4", 95);
    a.NewDesignEvent("NoValue");

    auto e = Events();
    // Eight calls give seven events because the second Initialize adds nothing.
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0], (nlohmann::json{{"type", "session_start"}, {"time", 1'700'000'000}}));
    EXPECT_EQ(e[1], (nlohmann::json{{"type", "level_complete"}, {"level", 1}, {"parameters", {{"highest_wave", 12}}}, {"time", 1'700'000'000}}));
    EXPECT_EQ(e[2], (nlohmann::json{{"type", "progression"}, {"status", "Complete"}, {"progression", {"World_1", "Wave_12"}}, {"time", 1'700'000'000}}));
    // A progression with one part is still stored as an array, not as a bare string.
    EXPECT_EQ(e[3]["progression"], nlohmann::json::array({"Tutorial"}));
    EXPECT_EQ(e[3]["time"], 1'700'000'005);
    EXPECT_EQ(e[4]["name"], "RewardEarned");
    EXPECT_EQ(e[4]["parameters"]["reward"], "Tower Spot");
    EXPECT_EQ(e[4]["parameters"]["seconds_played"], 95);
    EXPECT_EQ(e[5], (nlohmann::json{{"type", "design"}, {"event_id", "Reward:Tower Spot:World_0:Wave_4"}, {"value", 95.0}, {"time", 1'700'000'005}}));
    // Without a value the key is left out, rather than written as zero or null.
    EXPECT_FALSE(e[6].contains("value"));
}

TEST_F(AnalyticsTest, AppendsToEarlierRunsAndSurvivesOddText) {
    folder.Write("analytics.jsonl", "{\"type\":\"session_start\",\"time\":1}\n");
    // The byte 0xff is never valid in UTF-8, and the line break must be escaped to keep the event
    // on one line. The literal is split because the b of "byte" would otherwise be read as another
    // hex digit.
    Analytics::Get().NewDesignEvent(std::string("Bad\xff" "byte\nnewline"));
    auto e = Events();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0]["time"], 1);
    EXPECT_EQ(e[1]["type"], "design");
}

TEST_F(AnalyticsTest, AnUnwritableFolderIsLoggedOnceAndNeverStopsTheGame) {
    folder.Write("not-a-folder", "x");
    // A path below a regular file can't be created as a folder, so both writes fail.
    DataFolder::SetOverride(folder.File("not-a-folder") / "sub");
    LogCapture log;
    EXPECT_NO_THROW({
        Analytics::Get().NewDesignEvent("One");
        Analytics::Get().NewDesignEvent("Two");
    });
    int failures = 0;
    // Searching backwards from position 0 tests for a prefix, and each match adds one.
    for (auto& line : log.Lines()) failures += line.text.rfind("Couldn't write analytics.jsonl", 0) == 0;
    EXPECT_EQ(failures, 1);
    DataFolder::SetOverride(folder.Path());
}

}  // namespace
}  // namespace ok
