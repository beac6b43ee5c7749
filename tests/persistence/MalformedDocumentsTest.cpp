// Saved documents broken by a crash, a full disk or a hand edit: each loads as none with the
// deserialize error, stays on disk for the next save, and the game takes its default.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PersistenceTest.h"
#include "persistence/records/HardCurrencyV1.h"

namespace ok::test {
namespace {

using Loader = std::function<bool(LocalStorage&, const std::string&)>;

template <SavedRecord T>
Loader Loads() {
    return [](LocalStorage& storage, const std::string& id) { return storage.Load<T>(id).has_value(); };
}

struct BrokenDocument {
    const char* why;
    std::string id;
    std::string text;
    Loader load;
};

class MalformedDocumentsTest : public PersistenceTest {
protected:
    LocalStorage storage;
};

TEST_F(MalformedDocumentsTest, BrokenDocumentsLoadAsNoneWithTheError) {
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
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(folder.Read(c.id), c.text);
    }
}

TEST_F(MalformedDocumentsTest, ToleratedOddities) {
    struct Case {
        const char* why;
        std::string text;
        std::uint64_t hard;
    };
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
        EXPECT_EQ(loaded->version, 1);
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(MalformedDocumentsTest, TowerKindsThisBuildDoesNotKnowAreKeptForTheirOwner) {
    folder.Write("towers", R"({"version": 1, "towerunlocks": [{"tower_type": 99, "unlocked": true, "glow": 1}]})");
    auto loaded = storage.Load<TowerTypeDataV1>("towers");
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->towerunlocks.size(), 1u);
    EXPECT_EQ(static_cast<int>(loaded->towerunlocks[0].tower_type), 99);
}

TEST_F(MalformedDocumentsTest, ManagerFallsBackToEachDocumentsDefault) {
    for (const char* id : {"world_1_soft", "hard", "app_version", "fast_forward", "world_1_force_field"})
        folder.Write(id, "{\"version\": 1, ");
    auto& manager = PersistentDataManager::Get();
    EXPECT_EQ(manager.LoadSoft(1), 0u);
    EXPECT_EQ(manager.LoadHard(), 0u);
    EXPECT_EQ(manager.LoadLastRunAppVersion(), 0);
    EXPECT_EQ(manager.LoadFastForwardTimer(), 600.0f);
    EXPECT_FALSE(manager.LoadFastForwardMode());
    EXPECT_EQ(manager.LoadForceFieldMode(1), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't deserialize data for id world_1_soft."));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Couldn't deserialize data for id world_1_force_field."));
}

}  // namespace
}  // namespace ok::test
