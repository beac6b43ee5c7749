// Every saved record against a document written by an earlier build: loading it gives every field,
// saving the same record gives the very same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "PersistenceTest.h"
#include "persistence/records/AchievementsDataV1.h"
#include "persistence/records/AppVersionV1.h"
#include "persistence/records/ChallengesDataV1.h"
#include "persistence/records/EventTimerDataV1.h"
#include "persistence/records/HardCurrencyV1.h"
#include "persistence/records/ProtectPanelDataV1.h"
#include "persistence/records/SoftCurrencyV1.h"
#include "persistence/records/EventData.h"

namespace ok::test {
namespace {

namespace fs = std::filesystem;

// Reads in binary mode so that line endings reach the byte comparison untouched. A file that can't
// be opened gives an empty string, which the caller treats as missing. The path starts from this
// source file, so the source tree must be present when the test runs.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(fs::path(__FILE__).parent_path() / "fixtures" / (name + ".json"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RecordFixturesTest : public PersistenceTest {
protected:
    // The fixture is named after the document unless a name of its own is given.
    template <SavedRecord T>
    void ExpectRoundTrip(const std::string& id, const T& expected, const std::string& fixtureName = {}) {
        // All records share one test, so the id is attached to each failure message to show which
        // document it belongs to.
        SCOPED_TRACE(id);
        const std::string fixture = ReadFixture(fixtureName.empty() ? id : fixtureName);
        // A fatal failure returns from this helper only; the remaining records are still checked.
        ASSERT_FALSE(fixture.empty()) << "missing fixture " << id;
        folder.Write(id, fixture);

        std::optional<T> loaded = storage.Load<T>(id);
        // Guards the dereferences below when the document can't be loaded.
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(*loaded, expected);
        // A record made now carries the version the documents on disk have.
        EXPECT_EQ(T{}.version, loaded->version);
        EXPECT_EQ(T::Version, loaded->version);

        // Removes the fixture copy first, so the bytes compared at the end can only come from the
        // save.
        storage.Remove(id);
        ASSERT_TRUE(storage.Save(id, expected));
        // Compares text, not parsed JSON, so a change in key order, spacing or number formatting
        // fails even when the values are equal.
        EXPECT_EQ(folder.Read(id), fixture);
    }

    // Built after the base class, so the temporary data folder is already in place.
    LocalStorage storage;
};

TEST_F(RecordFixturesTest, EveryRecordMatchesItsKnownGoodDocument) {
    // Each entry pairs a document id with the record its fixture must hold. Several values sit at
    // the edge of their type: 18446744073709551615 is the largest unsigned 64-bit number and would
    // change on its way through a signed or floating type, and 2147483647 is the largest signed
    // 32-bit one.
    const std::vector<std::function<void()>> checks = {
        [&] { ExpectRoundTrip("world_0_soft", SoftCurrencyV1{1, 18446744073709551615ull}); },
        [&] { ExpectRoundTrip("hard", HardCurrencyV1{1, 1234567890123ull}); },
        [&] { ExpectRoundTrip("world_1_rewards", RewardsDataV2{2, {{5}, {10}, {25}}}); },
        [&] {
            // 98765432109 needs more than 32 bits, and 0.1f has no exact binary form, so its text
            // must match the fixture digit for digit without widening noise. Two towers also fix
            // the order of the list.
            ExpectRoundTrip("world_2_game_progress",
                            GameProgressDataV3{3, 41, 57, 5234.75f, 0.0f, false,
                                               {{TowerType::Catapult, 7, 0, 1520, TowerTargetMode::First, 98765432109ull, 30.0f},
                                                {TowerType::Maple, 25, 11, 0, TowerTargetMode::Strong, 0, 0.1f}}});
        },
        [&] { ExpectRoundTrip("world_0_force_field", ProtectPanelDataV1{1, 5}); },
        [&] {
            ExpectRoundTrip("towers", TowerTypeDataV1{1,
                                                      {{TowerType::CookieJar, true},
                                                       {TowerType::Catapult, true},
                                                       {TowerType::Cake, true},
                                                       {TowerType::SteamBlaster, true}}});
        },
        [&] { ExpectRoundTrip("app_version", AppVersionV1{1, 89}); },
        [&] { ExpectRoundTrip("fast_forward", FastForwardDataV1{1, -12.5f, true}); },
        [&] {
            ExpectRoundTrip("worlds", WorldDataV1{1, {{"World1", true, "ByDefault", 57, 3}, {"World2", true, "Key", 12, 0}}});
        },
        [&] { ExpectRoundTrip("selected_world", SelectedWorldDataV1{1, 1}); },
        [&] { ExpectRoundTrip("idle_bonus", IdleBonusDataV2{2, {{0, 1700000000}, {2, 2147483647}}}); },
        [&] { ExpectRoundTrip("login_streak", LoginStreakV2{2, 1699999999, 14, false, true, true, false, false}); },
        [&] { ExpectRoundTrip("drone", DroneDataV1{1, 1700003600, 3}); },
        [&] { ExpectRoundTrip("game", GameDataV1{1, 128, 73.4f}); },
        [&] { ExpectRoundTrip("achdata", AchievementsDataV1{1, {{"Bronze Survivor", 25, true}, {"Gold Killer", 9999, false}}}); },
        [&] {
            ExpectRoundTrip("challengesdata",
                            ChallengesDataV1{1, {{"OPEN THE GAME", 1, true, true}, {"KILL 250 ENEMIES", 117, false, false}}});
        },
        [&] { ExpectRoundTrip("ui_state", UiStateDataV1{1, {{0, 10}, {1, 0}, {2, 35}}}); },
        [&] { ExpectRoundTrip("data3shop", EventTimerDataV1{1, 1600000000, 7200}); },
        // Written before the claim's zone was kept: read and written back without it.
        [&] { ExpectRoundTrip("data3", EventTimerDataV1{1, 1599999999, std::nullopt}); },
        [&] {
            // The document is called special_events but its fixture is event.json, hence the extra
            // name.
            ExpectRoundTrip("special_events",
                            EventData{1, 1600086400, 42, 7, "earningsboost", 1.5f, "multiply", "Cookie Rush",
                                             "Every kill pays half as much again!", "#ff8800",
                                             "http://127.0.0.1:8765/okp/event_1.png"},
                            "event");
        },
    };
    for (const auto& check : checks) check();
    // One check at the end covers every load, remove and save above: a valid document must pass
    // through without a single log line.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace ok::test
