// Saved documents broken by a crash, a full disk or a hand edit: each loads as none with the
// deserialize error, stays on disk for the next save, and the game takes its default.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PersistenceTest.h"
#include "persistence/records/EventTimerDataV1.h"
#include "persistence/records/HardCurrencyV1.h"

namespace ok::test {
namespace {

using Loader = std::function<bool(LocalStorage&, const std::string&)>;

// Feeds saved documents of every degree of damage to the store and checks which of three things
// happens. Text that is not JSON, or a value that does not fit its field's type, makes the whole
// document load as none; odd but readable text loads normally; and a value that fits the type but
// not the game is brought into range with a warning. Loads wraps the typed load in a common
// function type, so one table can mix record types. The fixture then saves and reloads what was
// repaired, to show that one load repairs everything.
template <SavedRecord T>
Loader Loads() {
    return [](LocalStorage& storage, const std::string& id) { return storage.Load<T>(id).has_value(); };
}

// A row of the table of broken documents. The loader has to match the id's record, because the
// same text can be sound for one record and broken for another.
struct BrokenDocument {
    const char* why;
    std::string id;
    std::string text;
    Loader load;
};

// Maps a document's id back to its record type, which the table of repaired documents does not
// carry, and holds the store that both loads go through.
class MalformedDocumentsTest : public PersistenceTest {
protected:
    // Loads the document as the record its id names, saves it and loads it again.
    bool RoundTrips(const std::string& id) {
        // Per-world ids carry a prefix, as in \"world_0_game_progress\", so they are matched by
        // their ending; \"game\" is compared whole and so stays apart from them.
        if (id.ends_with("game_progress")) return RoundTrip<GameProgressDataV3>(id);
        if (id.ends_with("rewards")) return RoundTrip<RewardsDataV2>(id);
        if (id == "selected_world") return RoundTrip<SelectedWorldDataV1>(id);
        if (id == "idle_bonus") return RoundTrip<IdleBonusDataV2>(id);
        if (id == "login_streak") return RoundTrip<LoginStreakV2>(id);
        if (id == "ui_state") return RoundTrip<UiStateDataV1>(id);
        if (id == "worlds") return RoundTrip<WorldDataV1>(id);
        if (id == "game") return RoundTrip<GameDataV1>(id);
        if (id == "drone") return RoundTrip<DroneDataV1>(id);
        if (id.starts_with("data3")) return RoundTrip<EventTimerDataV1>(id);
        // An id without a record fails the caller's assertion, so a new case with a new id has to
        // be added here as well.
        return false;
    }
    template <SavedRecord T>
    bool RoundTrip(const std::string& id) {
        std::optional<T> first = storage.Load<T>(id);
        if (!first || !storage.Save(id, *first)) return false;
        // Drops the warnings of the first load, which are expected. Whatever is logged after this
        // comes from the second.
        log.Clear();
        std::optional<T> second = storage.Load<T>(id);
        EXPECT_TRUE(log.Lines().empty()) << "a second load found more to change";
        EXPECT_EQ(second, first);
        return second.has_value();
    }

    LocalStorage storage;
};

TEST_F(MalformedDocumentsTest, BrokenDocumentsLoadAsNoneWithTheError) {
    // One bad value costs the whole document: in the list with a 7 among the towers, the sound
    // first tower is lost too. The limits here are those of the C++ type. A wave of 2147483648 is
    // one past the largest int and is refused, while 2147483647 still loads and is clamped in a
    // later test. The balance is an unsigned 64-bit number, so -1 does not fit and is not turned
    // into 0.
    const BrokenDocument cases[] = {
        {"lone brace", "hard", "{", Loads<HardCurrencyV1>()},
        {"empty file", "hard", "", Loads<HardCurrencyV1>()},
        {"cut short", "hard", "{\"version\": 1, \"hard\": 12", Loads<HardCurrencyV1>()},
        {"binary noise", "hard", std::string("\0\x01\xFF\x7F", 4), Loads<HardCurrencyV1>()},
        {"list instead of object", "hard", "[1, 2]", Loads<HardCurrencyV1>()},
        {"bare number", "hard", "12", Loads<HardCurrencyV1>()},
        {"null document", "hard", "null", Loads<HardCurrencyV1>()},
        {"number as text", "hard", R"({"version": 1, "hard": "12"})", Loads<HardCurrencyV1>()},
        {"negative balance", "hard", R"({"version": 1, "hard": -1})", Loads<HardCurrencyV1>()},
        {"fraction of a cookie", "hard", R"({"version": 1, "hard": 1.5})", Loads<HardCurrencyV1>()},
        {"beyond 64 bits", "hard", R"({"version": 1, "hard": 18446744073709551616})", Loads<HardCurrencyV1>()},
        {"huge float", "hard", R"({"version": 1, "hard": 1e30})", Loads<HardCurrencyV1>()},
        {"boolean version", "hard", R"({"version": true, "hard": 3})", Loads<HardCurrencyV1>()},
        {"wave beyond 32 bits", "world_0_game_progress", R"({"wave": 2147483648})", Loads<GameProgressDataV3>()},
        {"towers not a list", "world_0_game_progress", R"({"towers": {"type": 1}})", Loads<GameProgressDataV3>()},
        {"tower not an object", "world_0_game_progress", R"({"towers": [{"type": 1}, 7]})", Loads<GameProgressDataV3>()},
        {"tower kind by name", "world_0_game_progress", R"({"towers": [{"type": "Catapult"}]})", Loads<GameProgressDataV3>()},
        {"charge beyond float", "world_0_game_progress", R"({"towers": [{"charge_time": 1e39}]})", Loads<GameProgressDataV3>()},
        {"infinite float", "game", R"({"last_music_play_time": 1e400})", Loads<GameDataV1>()},
        {"number as flag", "login_streak", R"({"collected_today": 1})", Loads<LoginStreakV2>()},
        {"text as flag", "fast_forward", R"({"fastForwardMode": "true"})", Loads<FastForwardDataV1>()},
        {"number as name", "worlds", R"({"worlds": [{"world_type": 1}]})", Loads<WorldDataV1>()},
        {"half a battle", "world_1_game_progress",
         "{\n  \"version\": 3,\n  \"wave\": 41,\n  \"towers\": [\n    {\n      \"type\": 1,\n      \"lev",
         Loads<GameProgressDataV3>()},
    };
    for (const BrokenDocument& c : cases) {
        SCOPED_TRACE(c.why);
        log.Clear();
        folder.Write(c.id, c.text);
        EXPECT_FALSE(c.load(storage, c.id));
        EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't deserialize data for id " + c.id + "."));
        // Exactly one error, so a document with a fault deep inside is not reported once per
        // level.
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // Loading must leave the broken text as it was.
        EXPECT_EQ(folder.Read(c.id), c.text);
    }
}

TEST_F(MalformedDocumentsTest, ToleratedOddities) {
    struct Case {
        const char* why;
        std::string text;
        std::uint64_t hard;
    };
    // A number is judged by its value, not its spelling: 12.0 and 1e3 are whole and load as 12 and
    // 1000, whereas 1.5 is refused in the test above. The largest balance is the last that fits 64
    // bits; one more makes the document broken.
    const Case cases[] = {
        {"compact", R"({"version":1,"hard":5})", 5},
        {"whole float", R"({"version": 1, "hard": 12.0})", 12},
        {"exponent", R"({"hard": 1e3})", 1000},
        {"null keeps the default", R"({"version": 1, "hard": null})", 0},
        {"largest balance", R"({"hard": 18446744073709551615})", 18446744073709551615ull},
        {"byte order mark", "\xEF\xBB\xBF{\"hard\": 9}", 9},
        {"repeated key, last wins", R"({"hard": 1, "hard": 2})", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        folder.Write("hard", c.text);
        auto loaded = storage.Load<HardCurrencyV1>("hard");
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->hard, c.hard);
        // Several of the texts have no version, so this also shows that a missing one reads as 1.
        EXPECT_EQ(loaded->version, 1);
    }
    EXPECT_TRUE(log.Lines().empty());
}

// Numbers that fit their C++ type but not the game: each is clamped (or its entry dropped) with
// one warning per field, and a save of what was loaded reads back the same.
TEST_F(MalformedDocumentsTest, SavedNumbersOutsideTheGamesRangeAreBroughtIntoIt) {
    // The check loads the document itself, because the record type differs from row to row and the
    // warning is logged during that load.
    struct Case {
        const char* why;
        std::string id;
        std::string text;
        std::function<void(LocalStorage&, const std::string&)> check;
        std::string warning;  // empty: the document is sound as it is
    };
    // The largest value an int can hold. It fits the type, so the document loads, and what happens
    // next depends on the field: a wave is clamped, a timestamp is kept.
    constexpr int kIntMax = 2147483647;
    const Case cases[] = {
        {"wave past any battle", "world_0_game_progress", R"({"wave": 2147483647, "highestWave": 2147483647})",
         [](LocalStorage& s, const std::string& id) {
             auto d = s.Load<GameProgressDataV3>(id);
             // The two wave fields are clamped separately, so each would have its own warning; the
             // row names the one for wave.
             EXPECT_EQ(d->wave, SavedLimits::MaxWaveIndex);
             EXPECT_EQ(d->highestWave, SavedLimits::MaxWaveIndex);
         },
         "Saved value out of range in world_0_game_progress: wave 2147483647, using 1000000."},
        {"negative wave", "world_0_game_progress", R"({"wave": -2147483648, "highestWave": -1})",
         [](LocalStorage& s, const std::string& id) { EXPECT_EQ(s.Load<GameProgressDataV3>(id)->highestWave, 0); },
         "Saved value out of range in world_0_game_progress: highestWave -1, using 0."},
        {"towers with impossible numbers", "world_0_game_progress",
         R"({"towers": [{"level": -2147483648, "kills": -1, "spot_id": -7, "target_mode": 2147483647},
                        {"level": 3, "target_mode": -1}, {"level": 4, "target_mode": 4}]})",
         [](LocalStorage& s, const std::string& id) {
             auto d = s.Load<GameProgressDataV3>(id);
             ASSERT_EQ(d->towers.size(), 3u);
             // Negative numbers go up to 0, the lowest value allowed, and the tower itself stays
             // in the list.
             EXPECT_EQ(d->towers[0].level, 0);
             EXPECT_EQ(d->towers[0].kills, 0);
             EXPECT_EQ(d->towers[0].spot_id, 0);
             // A mode outside the range becomes First and not the nearest one: 2147483647 and -1
             // both end there, while 4, which is All, is still valid. The two bad values share one
             // warning, which quotes the first of them and gives the count.
             EXPECT_EQ(d->towers[0].target_mode, TowerTargetMode::First);
             EXPECT_EQ(d->towers[1].target_mode, TowerTargetMode::First);
             EXPECT_EQ(d->towers[2].target_mode, TowerTargetMode::All);
         },
         "Saved value out of range in world_0_game_progress: target_mode 2147483647, using 1 (2 values)."},
        {"claims past any wave", "world_1_rewards",
         R"({"claimed_items": [{"wave_number": 5}, {"wave_number": 2147483647}, {"wave_number": -1}, {"wave_number": 1000001}]})",
         [](LocalStorage& s, const std::string& id) {
             // A bad claim is dropped, not clamped, since clamping would record a claim for some
             // other wave. The highest number accepted is 1000001, one above the largest wave
             // index of 1000000.
             EXPECT_EQ(s.Load<RewardsDataV2>(id)->claimed_items,
                       (std::vector<RewardsDataV2::ClaimedItemData>{{5}, {1000001}}));
         },
         "Saved value out of range in world_1_rewards: claimed_items 2 entries dropped."},
        {"world that does not exist", "selected_world", R"({"world_index": 2147483647})",
         [](LocalStorage& s, const std::string& id) { EXPECT_EQ(s.Load<SelectedWorldDataV1>(id)->world_index, 2); },
         "Saved value out of range in selected_world: world_index 2147483647, using 2."},
        {"the prestige mark stays", "idle_bonus",
         R"({"worlds": [{"world_index": 0, "idle_start_timestamp": 2147483647}, {"world_index": 1, "idle_start_timestamp": 1700000000}]})",
         [kIntMax](LocalStorage& s, const std::string& id) {
             auto d = s.Load<IdleBonusDataV2>(id);
             ASSERT_EQ(d->worlds.size(), 2u);
             // The largest int is a meaningful value in this field, so it must come through
             // untouched and without a warning.
             EXPECT_EQ(d->worlds[0].idle_start_timestamp, kIntMax);
         },
         ""},
        {"away since before 1970, away from a world that does not exist", "idle_bonus",
         R"({"worlds": [{"world_index": 3, "idle_start_timestamp": 5}, {"world_index": 2, "idle_start_timestamp": -2147483648}]})",
         [](LocalStorage& s, const std::string& id) {
             auto d = s.Load<IdleBonusDataV2>(id);
             // Both treatments meet in one list: world 3 does not exist, so its entry goes, while
             // world 2 is the last valid one and stays, with its negative time raised to 0.
             ASSERT_EQ(d->worlds.size(), 1u);
             EXPECT_EQ(d->worlds[0].world_index, 2);
             EXPECT_EQ(d->worlds[0].idle_start_timestamp, 0);
         },
         "Saved value out of range in idle_bonus: worlds 1 entry dropped."},
        {"login day zero", "login_streak", R"({"day": 0, "last_login_timestamp": -1})",
         [](LocalStorage& s, const std::string& id) { EXPECT_EQ(s.Load<LoginStreakV2>(id)->day, 1); },
         "Saved value out of range in login_streak: last_login_timestamp -1, using 0."},
        {"popups of worlds and waves that do not exist", "ui_state",
         R"({"confirmed_reward_popups": [{"world_index": 0, "wave": 10}, {"world_index": -1, "wave": 3}, {"world_index": 1, "wave": 2147483647}]})",
         [](LocalStorage& s, const std::string& id) { EXPECT_EQ(s.Load<UiStateDataV1>(id)->confirmed_reward_popups.size(), 1u); },
         "Saved value out of range in ui_state: confirmed_reward_popups 2 entries dropped."},
        {"negative cupcakes, wave past any battle", "worlds",
         R"({"worlds": [{"world_type": "World1", "cupcakes_count": -3, "highest_wave_index": 2147483647}]})",
         [](LocalStorage& s, const std::string& id) {
             auto d = s.Load<WorldDataV1>(id);
             // The count and the wave of the same entry are repaired independently, one from below
             // and one from above; the entry is kept.
             EXPECT_EQ(d->worlds.at(0).cupcakes_count, 0);
             EXPECT_EQ(d->worlds.at(0).highest_wave_index, SavedLimits::MaxWaveIndex);
         },
         "Saved value out of range in worlds: cupcakes_count -3, using 0."},
        {"counters", "game", R"({"enter_app_count": 2147483647})",
         [](LocalStorage& s, const std::string& id) { EXPECT_EQ(s.Load<GameDataV1>(id)->enter_app_count, SavedLimits::MaxCount); },
         "Saved value out of range in game: enter_app_count 2147483647, using 1000000000."},
        {"drones", "drone", R"({"crashed_drones_count": -1, "last_drone_crash_timestamp": 2147483647})",
         [kIntMax](LocalStorage& s, const std::string& id) {
             auto d = s.Load<DroneDataV1>(id);
             EXPECT_EQ(d->crashed_drones_count, 0);
             // Unlike the counter beside it, the timestamp may be as large as an int allows.
             EXPECT_EQ(d->last_drone_crash_timestamp, kIntMax);
         },
         "Saved value out of range in drone: crashed_drones_count -1, using 0."},
        {"a claim before 1970 in a zone no place has", "data3shophard",
         R"({"version": 1, "smallLootBoxClaimTimestamp": -5, "smallLootBoxClaimUtcOffset": -999999})",
         [](LocalStorage& s, const std::string& id) {
             // Compares the whole record: the version is kept, the negative time becomes 0, and
             // the offset stops at the westmost one allowed.
             EXPECT_EQ(s.Load<EventTimerDataV1>(id), (EventTimerDataV1{1, 0, EventTimerDataV1::kWestmostOffset}));
         },
         "Saved value out of range in data3shophard: smallLootBoxClaimTimestamp -5, using 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        log.Clear();
        folder.Write(c.id, c.text);
        c.check(storage, c.id);
        if (c.warning.empty()) {
            // An empty warning is a claim of its own: the values look extreme but nothing may be
            // reported.
            EXPECT_TRUE(log.Lines().empty());
        } else {
            // Looks for one line instead of counting, because a row can break several fields and
            // each logs its own warning.
            EXPECT_TRUE(log.Has(LogLevel::Warning, c.warning));
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
        }
        // What was loaded saves and loads back without another change.
        const std::string first = folder.Read(c.id);
        // Saves over the file, so the text for the comparison below had to be read before this
        // call.
        ASSERT_TRUE(RoundTrips(c.id));
        EXPECT_EQ(c.text, first) << "loading alone never rewrites the document";
    }
}

TEST_F(MalformedDocumentsTest, TowerKindsThisBuildDoesNotKnowAreKeptForTheirOwner) {
    folder.Write("towers", R"({"version": 1, "towerunlocks": [{"tower_type": 99, "unlocked": true, "glow": 1}]})");
    auto loaded = storage.Load<TowerTypeDataV1>("towers");
    // A kind outside the known list does not make the document broken, and it is not swapped for a
    // known one, unlike a target mode out of range. The unknown key \"glow\" is passed over.
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->towerunlocks.size(), 1u);
    // Compared as a number, because 99 has no name in the enum.
    EXPECT_EQ(static_cast<int>(loaded->towerunlocks[0].tower_type), 99);
}

TEST_F(MalformedDocumentsTest, ManagerFallsBackToEachDocumentsDefault) {
    // The text stops after a comma, inside the object, so it is broken whatever record the id
    // stands for. The files are written before the manager is fetched, so it finds them broken
    // whenever it reads them.
    for (const char* id : {"world_1_soft", "hard", "app_version", "fast_forward", "world_1_force_field"})
        folder.Write(id, "{\"version\": 1, ");
    auto& manager = PersistentDataManager::Get();
    EXPECT_EQ(manager.LoadSoft(1), 0u);
    EXPECT_EQ(manager.LoadHard(), 0u);
    EXPECT_EQ(manager.LoadLastRunAppVersion(), 0);
    // The default is not zero for every document: the fast-forward timer falls back to 600, so a
    // manager that merely returned an empty value would fail here.
    EXPECT_EQ(manager.LoadFastForwardTimer(), 600.0f);
    EXPECT_FALSE(manager.LoadFastForwardMode());
    EXPECT_EQ(manager.LoadForceFieldMode(1), 0);
    // Falling back does not hide the damage: the store's error is still logged under the
    // document's full id, with the world's number in it.
    EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't deserialize data for id world_1_soft."));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't deserialize data for id world_1_force_field."));
}

}  // namespace
}  // namespace ok::test
