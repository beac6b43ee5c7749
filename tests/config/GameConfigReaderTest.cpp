/*
 * Feeds documents to GameConfigReader::Load and checks the resulting tree or the refusal and its
 * log lines. Most tests take a valid document, change one spot through an Edit, turn it back into
 * text and load that, so a failure points at the changed spot. The tests show the stages of a
 * load: reading typed values, deriving enum fields from names as PostProcess does, and checking
 * table lengths and wave order. The name lookups and PostProcess are also called directly. A
 * LogCapture in the scope of a load collects what it logs.
 */
#include "config/GameConfigReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/ConfigDocuments.h"
#include "platform/Log.h"

namespace ok {
namespace {

using nlohmann::json;
using BlendMode = GameConfig::WaveData::BlendMode;
using Edit = std::function<void(json&)>;

// Keeps the order of the log, so comparing the result with a full list catches missing, extra and
// reordered lines alike.
std::vector<std::string> LinesAt(const LogCapture& log, LogLevel level) {
    std::vector<std::string> out;
    for (const LogLine& line : log.Lines())
        if (line.level == level) out.push_back(line.text);
    return out;
}

// Builds a fresh valid document on each call, so one case's edit cannot leak into the next.
std::string Edited(const Edit& edit) {
    json doc = test::ValidDocument();
    edit(doc);
    return test::Text(doc);
}

// Puts text that JSON values cannot hold (1e999, NaN, broken bytes) where a field's value goes.
std::string WithRawValue(const Edit& placeMarker, const std::string& raw) {
    // The edit stores the text @RAW@ as a normal string value, which the serialiser writes in
    // quotes. The marker includes those quotes, so the raw text replaces the whole string and
    // stands as a bare token: "range":"@RAW@" becomes "range":1e999. Only the first marker is
    // replaced, and an edit that places none makes replace throw std::out_of_range.
    std::string text = Edited(placeMarker);
    const std::string marker = "\"@RAW@\"";
    text.replace(text.find(marker), marker.size(), raw);
    return text;
}

// These helpers return references into the document, so assigning through them changes it in
// place. With nlohmann's non-const operator[], a mistyped key adds a new null member and an index
// past the end extends the list with nulls, so a wrong path does not fail by itself.
json& Tower(json& doc, int i) { return doc["balance"]["towers"][i]; }
json& Waves(json& doc, int world) { return doc["balance"]["worlds"][world]["waves"]; }
json& Group(json& doc, int world, int wave, int group) { return Waves(doc, world)[wave]["enemies"][group]; }

TEST(GameConfigReaderTest, AValidDocumentLoadsEveryTableByPosition) {
    LogCapture log;
    json doc = test::ValidDocument("Spring balance", 1'772'719'629);
    // This is 2^64 - 1. It fits neither a signed 64-bit integer nor a double exactly, so it comes
    // back intact only if the reader keeps amounts unsigned and whole.
    doc["balance"]["enemies"][38]["reward"] = 18'446'744'073'709'551'615ull;  // the largest amount
    const auto config = GameConfigReader::Load(test::Text(doc));
    ASSERT_TRUE(config);
    // The streamed message is evaluated only when the check fails, and then the log has at least
    // one line, so front() is valid.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    EXPECT_EQ(config->version, 3);
    EXPECT_EQ(config->name, "Spring balance");
    EXPECT_EQ(config->timestamp, 1'772'719'629);
    const GameConfig::Balance& b = config->balance;
    ASSERT_EQ(b.towers.size(), 13u);
    ASSERT_EQ(b.enemies.size(), 39u);
    // Game code can use the enum value as the index only while row i holds type i, so each row of
    // both tables is compared with its own position.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(b.towers[i].type, static_cast<TowerType>(i)) << test::kTowerNames[i];
    for (int i = 0; i < 39; ++i) EXPECT_EQ(b.enemies[i].type, static_cast<EnemyType>(i)) << test::kEnemyNames[i];
    EXPECT_EQ(b.towers[12].price, 1300u);
    EXPECT_FLOAT_EQ(b.towers[0].reload, 0.8f);
    EXPECT_EQ(b.towers[0].name, "Tower chip");
    EXPECT_EQ(b.enemies[38].reward, 18'446'744'073'709'551'615ull);
    EXPECT_FLOAT_EQ(b.enemies[5].health, 25.0f);

    ASSERT_EQ(b.cards.size(), 3u);
    EXPECT_FLOAT_EQ(b.cards[1].tower_range, 1.2f);
    EXPECT_FLOAT_EQ(b.cards[2].enemy_healh, 0.85f);
    EXPECT_FLOAT_EQ(b.cards[0].world_lockbox, 0.0f) << "a key the document leaves out keeps its default";

    ASSERT_EQ(b.daily_rewards.size(), 10u);
    EXPECT_EQ(b.daily_rewards[0].type, ItemType::Chest);
    // The sub_type field is a plain int whose meaning depends on type: here it holds a ChestType,
    // for a tower reward a TowerType.
    EXPECT_EQ(b.daily_rewards[0].sub_type, static_cast<int>(ChestType::Small));
    EXPECT_EQ(b.daily_rewards[1].type, ItemType::HardCurrency);
    EXPECT_EQ(b.daily_rewards[1].amount, 20u);

    ASSERT_EQ(b.worlds.size(), 3u);
    const GameConfig::World& world = b.worlds[2];
    ASSERT_EQ(world.waves.size(), 3u);
    // The sample world holds a keyframe, an "add" entry and a second keyframe with number 9. Later
    // tests edit these entries by index and rely on this layout.
    EXPECT_EQ(world.waves[0].blend_mode, BlendMode::Keyframe);
    EXPECT_EQ(world.waves[1].blend_mode, BlendMode::Add);
    EXPECT_EQ(world.waves[1].enemies[0].type, EnemyType::Tank_MINIBOSS);
    EXPECT_EQ(world.waves[2].number, 9);
    EXPECT_EQ(world.waves[2].enemies[1].type, EnemyType::Tank);
    EXPECT_EQ(world.waves[2].enemies[1].count, 4);
    EXPECT_FLOAT_EQ(world.waves[2].enemies[1].end, 0.9f);
    EXPECT_EQ(world.tower_spots[1].wave_unlock, 5);
    EXPECT_EQ(world.rewards[0].type, ItemType::Chest);
    EXPECT_EQ(world.rewards[0].sub_type, static_cast<int>(ChestType::Large));
    EXPECT_EQ(world.rewards[1].type, ItemType::WorldKey);
    EXPECT_EQ(world.rewards[1].amount, 3u);
}

// Every key of every record, spelled as the document spells it, reaches its field.
TEST(GameConfigReaderTest, EveryKeyOfEveryRecordIsRead) {
    const auto config = GameConfigReader::Load(Edited([](json& d) {
        d["version"] = 41;
        // The numbers in this row differ from one another, so two swapped fields would show. The
        // price 12345678901 is above 2^32 (4294967296) and would be cut if it passed through 32
        // bits; the enemy reward of 9000000000 below does the same job.
        Tower(d, 5) = json::parse(R"({"type_name": "steam_blaster", "name": "Steam", "description": "Hiss",
            "price": 12345678901, "range": 2.5, "damage": 3.5, "reload": 0.25, "bullet_speed": 7.5,
            "damage_scale": 1.25, "price_scale": 1.75, "hit_limit": 6, "duration": 1.5, "world_unlock": 2,
            "wave_unlock": 9, "max_number": 4, "pieces_unlock": 30, "rc_unlock": 250, "splash": 0.75})");
        d["balance"]["enemies"][9] = json::parse(R"({"type_name": "boss0_armor", "name": "Armoured boss",
            "speed": 0.5, "health": 900.5, "reward": 9000000000, "health_scale": 55.5, "reward_scale": 12.25})");
        json card = json::object();
        const char* keys[] = {"tower_range", "tower_upgrade_cost", "tower_reward", "enemy_healh", "enemy_speed",
                              "enemy_reward", "world_shootout", "world_supertime", "world_heavyweight",
                              "world_primetime", "world_vacation", "world_shortorder", "world_supersonic",
                              "world_survivor", "world_nest_egg", "world_lockbox", "world_smackdown", "world_toss_up"};
        // Gives each column its own value: column 0 gets 1.0, column 3 gets 1.375 and column 17
        // gets 3.125. Eighths are exact in binary, so no rounding can hide a mix-up.
        for (int i = 0; i < 18; ++i) card[keys[i]] = 1.0 + i / 8.0;
        d["balance"]["cards"][1] = card;
        d["balance"]["daily_rewards"][6] = json::parse(
            R"({"type_name": "tower", "sub_type_name": "cake", "amount": 3, "day": 7})");
        d["balance"]["worlds"][1]["rewards"][0] = json::parse(
            R"({"wave_unlock": 25, "type_name": "milkshake", "sub_type_name": "", "amount": 2})");
        d["balance"]["worlds"][1]["tower_spots"][1] = json::parse(R"({"id": 11, "wave_unlock": 14})");
        // This entry replaces the last one of the list, so it has to stay a keyframe with a number
        // above the first keyframe's 0; otherwise the load would be refused before a field could
        // be compared.
        Waves(d, 1)[2] = json::parse(R"({"number": 19, "duration": 45, "blend_mode_name": "keyframe",
            "enemies": [{"type_name": "speedy", "level": 8, "count": 25, "start": 0.125, "end": 0.875,
                         "distribution_type_name": "linear"}]})");
    }));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->version, 41);
    const GameConfig::Tower& t = config->balance.towers[5];
    EXPECT_EQ(t.type, TowerType::SteamBlaster);
    EXPECT_EQ(t.name, "Steam");
    EXPECT_EQ(t.description, "Hiss");
    EXPECT_EQ(t.price, 12'345'678'901u);
    EXPECT_FLOAT_EQ(t.range, 2.5f);
    EXPECT_FLOAT_EQ(t.damage, 3.5f);
    EXPECT_FLOAT_EQ(t.reload, 0.25f);
    EXPECT_FLOAT_EQ(t.bullet_speed, 7.5f);
    EXPECT_FLOAT_EQ(t.damage_scale, 1.25f);
    EXPECT_FLOAT_EQ(t.price_scale, 1.75f);
    EXPECT_EQ(t.hit_limit, 6);
    EXPECT_FLOAT_EQ(t.duration, 1.5f);
    EXPECT_EQ(t.world_unlock, 2);
    EXPECT_EQ(t.wave_unlock, 9);
    EXPECT_EQ(t.max_number, 4);
    EXPECT_EQ(t.pieces_unlock, 30);
    EXPECT_EQ(t.rc_unlock, 250);
    EXPECT_FLOAT_EQ(t.splash, 0.75f);

    const GameConfig::Enemy& e = config->balance.enemies[9];
    EXPECT_EQ(e.type, EnemyType::Boss0Armor);
    EXPECT_EQ(e.name, "Armoured boss");
    EXPECT_FLOAT_EQ(e.speed, 0.5f);
    EXPECT_FLOAT_EQ(e.health, 900.5f);
    EXPECT_EQ(e.reward, 9'000'000'000u);
    EXPECT_FLOAT_EQ(e.health_scale, 55.5f);
    EXPECT_FLOAT_EQ(e.reward_scale, 12.25f);

    const GameConfig::Card& c = config->balance.cards[1];
    // The order must match the keys list above, since the loop pairs the two by index. A new card
    // column needs an entry in both and a higher loop bound.
    const float columns[] = {c.tower_range,      c.tower_upgrade_cost, c.tower_reward,     c.enemy_healh,
                             c.enemy_speed,      c.enemy_reward,       c.world_shootout,   c.world_supertime,
                             c.world_heavyweight, c.world_primetime,   c.world_vacation,   c.world_shortorder,
                             c.world_supersonic, c.world_survivor,     c.world_nest_egg,   c.world_lockbox,
                             c.world_smackdown,  c.world_toss_up};
    for (int i = 0; i < 18; ++i) EXPECT_FLOAT_EQ(columns[i], 1.0f + static_cast<float>(i) / 8.0f) << "column " << i;

    const GameConfig::DailyReward& daily = config->balance.daily_rewards[6];
    EXPECT_EQ(daily.type, ItemType::Tower);
    EXPECT_EQ(daily.sub_type, static_cast<int>(TowerType::Cake));
    EXPECT_EQ(daily.amount, 3u);
    EXPECT_EQ(daily.day, 7);

    const GameConfig::World& w = config->balance.worlds[1];
    EXPECT_EQ(w.rewards[0].wave_unlock, 25);
    // The document's "milkshake" maps to WorldRibbon, so the text and the enum name differ here.
    EXPECT_EQ(w.rewards[0].type, ItemType::WorldRibbon);
    EXPECT_EQ(w.rewards[0].amount, 2u);
    EXPECT_EQ(w.tower_spots[1].id, 11);
    EXPECT_EQ(w.tower_spots[1].wave_unlock, 14);
    const GameConfig::WaveData& wave = w.waves[2];
    EXPECT_EQ(wave.number, 19);
    EXPECT_EQ(wave.duration, 45);
    EXPECT_EQ(wave.blend_mode_name, "keyframe");
    ASSERT_EQ(wave.enemies.size(), 1u);
    EXPECT_EQ(wave.enemies[0].type_name, "speedy");
    EXPECT_EQ(wave.enemies[0].type, EnemyType::Speedy);
    EXPECT_EQ(wave.enemies[0].level, 8);
    EXPECT_EQ(wave.enemies[0].count, 25);
    EXPECT_FLOAT_EQ(wave.enemies[0].start, 0.125f);
    EXPECT_FLOAT_EQ(wave.enemies[0].end, 0.875f);
    EXPECT_EQ(wave.enemies[0].distribution_type_name, "linear");
}

TEST(GameConfigReaderTest, DerivedFieldsAreAlwaysRecomputedFromTheirNames) {
    LogCapture log;
    const auto config = GameConfigReader::Load(Edited([](json& doc) {
        // The numeric keys written here contradict the names beside them. The names win: the tower
        // stays CookieJar despite the 7, and the "add" wave stays Add although 0 would mean
        // keyframe.
        Tower(doc, 0)["type"] = 7;
        doc["balance"]["enemies"][3]["type"] = 30;
        doc["balance"]["worlds"][0]["rewards"][1]["sub_type"] = 2;
        Waves(doc, 0)[1]["blend_mode"] = 0;
        Group(doc, 0, 0, 0)["distribution_type"] = 4;
        // An unfamiliar distribution name and a missing one both end as Linear, and neither logs a
        // warning, unlike the other name lookups.
        Group(doc, 0, 2, 0)["distribution_type_name"] = "exponential";
        Group(doc, 0, 2, 1).erase("distribution_type_name");
        // Keys the reader does not know are skipped silently, at the top level as well as inside a
        // record.
        doc["unknown_key"] = {{"anything", 1}};
        Tower(doc, 1)["colour"] = "red";
    }));
    ASSERT_TRUE(config);
    EXPECT_TRUE(log.Lines().empty());
    const GameConfig::Balance& b = config->balance;
    EXPECT_EQ(b.towers[0].type, TowerType::CookieJar);
    EXPECT_EQ(b.enemies[3].type, EnemyType::Splitting);
    EXPECT_EQ(b.worlds[0].rewards[1].sub_type, 0) << "a world key has no sub-type";
    EXPECT_EQ(b.worlds[0].waves[1].blend_mode, BlendMode::Add);
    for (const auto& wave : b.worlds[0].waves)
        for (const auto& group : wave.enemies) EXPECT_EQ(group.distribution_type, DistributionType::Linear);
}

TEST(GameConfigReaderTest, PostProcessFillsATreeBuiltInCode) {
    // This tree has one row per table, far fewer than Load demands, and its only wave is an
    // "override", which Load would refuse as the last entry. PostProcess fills in the derived
    // fields without applying those rules.
    GameConfig::Root root;
    root.balance.towers.push_back({});
    root.balance.towers[0].type_name = "maple";
    root.balance.enemies.push_back({});
    root.balance.enemies[0].type_name = "boss_trex";
    root.balance.daily_rewards.push_back({});
    root.balance.daily_rewards[0].type_name = "tower";
    root.balance.daily_rewards[0].sub_type_name = "gatling";
    GameConfig::WaveData wave;
    wave.blend_mode_name = "override";
    wave.enemies.push_back({});
    wave.enemies[0].type_name = "raptor_miniboss";
    // The braces copy wave into the new world, so its groups have to be added before this line.
    // The first of the three lists is waves; the other two stay empty.
    root.balance.worlds.push_back({{wave}, {}, {}});
    GameConfigReader::PostProcess(root);
    EXPECT_EQ(root.balance.towers[0].type, TowerType::Maple);
    EXPECT_EQ(root.balance.enemies[0].type, EnemyType::BossTrex);
    EXPECT_EQ(root.balance.daily_rewards[0].type, ItemType::Tower);
    EXPECT_EQ(root.balance.daily_rewards[0].sub_type, static_cast<int>(TowerType::Gatling));
    EXPECT_EQ(root.balance.worlds[0].waves[0].blend_mode, BlendMode::Override);
    EXPECT_EQ(root.balance.worlds[0].waves[0].enemies[0].type, EnemyType::Raptor_MINIBOSS);
}

// An absent or empty balance, towers, enemies or worlds counts as no configuration at all, so Load
// returns nothing and logs nothing. This differs from a table that has rows but too few, and from
// a value of the wrong type, both of which log an error.
TEST(GameConfigReaderTest, AMissingOrEmptyMainTableGivesNoTreeQuietly) {
    const std::vector<std::pair<const char*, Edit>> cases = {
        {"no balance", [](json& d) { d.erase("balance"); }},
        {"empty balance", [](json& d) { d["balance"] = json::object(); }},
        {"no enemies", [](json& d) { d["balance"].erase("enemies"); }},
        {"empty enemies", [](json& d) { d["balance"]["enemies"] = json::array(); }},
        {"empty towers", [](json& d) { d["balance"]["towers"] = json::array(); }},
        {"empty worlds", [](json& d) { d["balance"]["worlds"] = json::array(); }},
        {"only a name", [](json& d) { d = {{"name", "x"}}; }},
    };
    for (const auto& [what, edit] : cases) {
        LogCapture log;
        EXPECT_FALSE(GameConfigReader::Load(Edited(edit))) << what;
        EXPECT_TRUE(log.Lines().empty()) << what << ": " << log.Lines().front().text;
    }
    // A default tree has empty tables, so Validate refuses it when called directly, too.
    EXPECT_FALSE(GameConfigReader::Validate(GameConfig::Root{}));
}

TEST(GameConfigReaderTest, ATableShorterThanItsReadersIndexIsRejectedByName) {
    // Returns an edit that drops rows from the end until keep are left. The inner lambda captures
    // by value because it runs after this call has returned, when the parameters are gone.
    auto shorten = [](const char* table, std::size_t keep) {
        return [=](json& d) {
            json& t = d["balance"][table];
            while (t.size() > keep) t.erase(t.size() - 1);
        };
    };
    // The required lengths are 13 towers, 39 enemies, 3 worlds and 10 daily rewards. One row too
    // few is enough: 12 towers give "12 of 13". A missing daily_rewards table is reported as 0 of
    // 10, whereas a missing main table gives no message.
    const std::vector<std::pair<Edit, const char*>> cases = {
        {shorten("towers", 12), "Invalid game config: the towers table is short: 12 of 13 entries"},
        {shorten("towers", 6), "Invalid game config: the towers table is short: 6 of 13 entries"},
        {shorten("enemies", 38), "Invalid game config: the enemies table is short: 38 of 39 entries"},
        {shorten("worlds", 2), "Invalid game config: the worlds table is short: 2 of 3 entries"},
        {shorten("daily_rewards", 9), "Invalid game config: the daily_rewards table is short: 9 of 10 entries"},
        {[](json& d) { d["balance"].erase("daily_rewards"); },
         "Invalid game config: the daily_rewards table is short: 0 of 10 entries"},
    };
    for (const auto& [edit, error] : cases) {
        LogCapture log;
        EXPECT_FALSE(GameConfigReader::Load(Edited(edit))) << error;
        // Comparing the whole list demands exactly one error per document, not merely that the
        // text appears somewhere.
        EXPECT_EQ(LinesAt(log, LogLevel::Error), std::vector<std::string>{error});
    }
}

TEST(GameConfigReaderTest, LongerTablesAndMissingCardsAreFine) {
    LogCapture log;
    const auto config = GameConfigReader::Load(Edited([](json& d) {
        // The required lengths are minimums, and cards has none: without the key the table is just
        // empty. The eleventh daily reward and the fourth world are kept, and the extra reward
        // gets its type derived like the others.
        d["balance"].erase("cards");
        d["balance"]["daily_rewards"].push_back({{"type_name", "cupcake"}, {"amount", 3}});
        d["balance"]["worlds"].push_back(d["balance"]["worlds"][0]);
    }));
    ASSERT_TRUE(config);
    EXPECT_TRUE(config->balance.cards.empty());
    EXPECT_EQ(config->balance.daily_rewards[10].type, ItemType::Cupcakes);
    EXPECT_EQ(config->balance.worlds.size(), 4u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(GameConfigReaderTest, WaveListsThatWouldBreakABattleAreRejected) {
    // Makes an entry without groups, so a case can state just the number, duration and mode that
    // its rule looks at.
    auto wave = [](int number, int duration, const char* mode) {
        return json{{"number", number}, {"duration", duration}, {"blend_mode_name", mode}, {"enemies", json::array()}};
    };
    // The rules shown: a list needs a keyframe, the first keyframe has number 0, later ones rise
    // strictly, and the last entry is a keyframe. For keyframes 0, 9, 5 the third is refused
    // because 5 is not above 9. Other modes are skipped in that comparison, so entry 2 is measured
    // against entry 0. Keyframes and overrides need a duration above 0, and a missing duration
    // reads as 0. Group counts and levels may not be negative.
    const std::vector<std::pair<Edit, std::string>> cases = {
        {[](json& d) { Waves(d, 1) = json::array(); }, "worlds[1].waves has no keyframe"},
        {[&](json& d) { Waves(d, 1) = {wave(0, 10, "add"), wave(1, 10, "override")}; }, "worlds[1].waves has no keyframe"},
        {[](json& d) { Waves(d, 1)[0]["number"] = 1; }, "worlds[1].waves[0] is the first keyframe but has number 1, not 0"},
        {[](json& d) { Waves(d, 2)[0]["number"] = -1; }, "worlds[2].waves[0] is the first keyframe but has number -1, not 0"},
        {[](json& d) { Waves(d, 1)[2]["number"] = 0; },
         "worlds[1].waves[2] is a keyframe with number 0, not above the keyframe before it (0)"},
        {[&](json& d) { Waves(d, 0) = {wave(0, 10, "keyframe"), wave(9, 10, "keyframe"), wave(5, 10, "keyframe")}; },
         "worlds[0].waves[2] is a keyframe with number 5, not above the keyframe before it (9)"},
        {[&](json& d) { Waves(d, 0).push_back(wave(12, 10, "add")); }, "worlds[0].waves ends with \"add\", not a keyframe"},
        {[&](json& d) { Waves(d, 0).push_back(wave(12, 10, "override")); },
         "worlds[0].waves ends with \"override\", not a keyframe"},
        {[](json& d) { Waves(d, 0)[0]["duration"] = 0; }, "worlds[0].waves[0].duration is 0; a wave needs more than 0 seconds"},
        {[](json& d) { Waves(d, 0)[2]["duration"] = -30; },
         "worlds[0].waves[2].duration is -30; a wave needs more than 0 seconds"},
        {[](json& d) { Waves(d, 0)[0].erase("duration"); },
         "worlds[0].waves[0].duration is 0; a wave needs more than 0 seconds"},
        {[&](json& d) { Waves(d, 2).insert(Waves(d, 2).begin() + 1, wave(3, 0, "override")); },
         "worlds[2].waves[1].duration is 0; a wave needs more than 0 seconds"},
        {[](json& d) { Group(d, 1, 2, 1)["count"] = -1; }, "worlds[1].waves[2].enemies[1].count is -1; it cannot be negative"},
        {[](json& d) { Group(d, 0, 1, 0)["level"] = -2; }, "worlds[0].waves[1].enemies[0].level is -2; it cannot be negative"},
    };
    for (const auto& [edit, reason] : cases) {
        LogCapture log;
        EXPECT_FALSE(GameConfigReader::Load(Edited(edit))) << reason;
        // One error is expected even where a list breaks two rules: "add" followed by "override"
        // has no keyframe and also ends with a modifier, yet only the missing keyframe is
        // reported.
        EXPECT_EQ(LinesAt(log, LogLevel::Error), std::vector<std::string>{"Invalid game config: " + reason});
    }
}

TEST(GameConfigReaderTest, WaveEntriesTheBattleCanPlayAreAccepted) {
    // These cases sit just inside the limits of the test above. An "add" entry may have duration 0
    // or a negative number, since the number rules concern keyframes. Erasing index 1 twice
    // removes two entries, because the third moves down after the first erase, leaving a lone
    // keyframe that serves as both first and last.
    const std::vector<std::pair<const char*, Edit>> cases = {
        // An "add" entry lends its groups to a wave whose length comes from the keyframes.
        {"add without a duration", [](json& d) { Waves(d, 0)[1]["duration"] = 0; }},
        {"a single keyframe", [](json& d) { Waves(d, 1).erase(1); Waves(d, 1).erase(1); }},
        {"groups of zero enemies at level 0",
         [](json& d) {
             // Zero is the lowest value allowed for both fields; the test above shows -1 and -2
             // being refused.
             Group(d, 0, 0, 0)["count"] = 0;
             Group(d, 0, 0, 0)["level"] = 0;
         }},
        {"a modifier before wave 0", [](json& d) { Waves(d, 0)[1]["number"] = -4; }},
        {"a wave of no groups", [](json& d) { Waves(d, 2)[2]["enemies"] = json::array(); }},
    };
    for (const auto& [what, edit] : cases) {
        LogCapture log;
        EXPECT_TRUE(GameConfigReader::Load(Edited(edit))) << what;
        // Only errors are counted, so a warning would not fail these cases.
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << what;
    }
}

TEST(GameConfigReaderTest, NamesAreMatchedExactlyAndAnUnknownOneWarnsAndGivesZero) {
    // Each listed name must give the enum value equal to its index, which ties the order of the
    // name lists to the order of the enums.
    for (int i = 0; i < 13; ++i) EXPECT_EQ(GameConfigReader::TowerNameToType(test::kTowerNames[i]), static_cast<TowerType>(i));
    for (int i = 0; i < 39; ++i) EXPECT_EQ(GameConfigReader::EnemyNameToType(test::kEnemyNames[i]), static_cast<EnemyType>(i));
    // The loops above found 13 and 39 names with different values. Equal map sizes then prove that
    // the maps hold no further names.
    EXPECT_EQ(GameConfigReader::TowerTypeMap.size(), 13u);
    EXPECT_EQ(GameConfigReader::EnemyTypeMap.size(), 39u);

    // The lookups return different enum types, so each is wrapped to return an int and one loop
    // can run them all.
    struct Case {
        std::function<int()> lookup;
        int value;
        const char* warning;  // nullptr: none
    } cases[] = {
        {[] { return static_cast<int>(GameConfigReader::ItemTypeNameToType("tower")); }, 0, nullptr},
        {[] { return static_cast<int>(GameConfigReader::ItemTypeNameToType("loot_box")); }, 1, nullptr},
        {[] { return static_cast<int>(GameConfigReader::ItemTypeNameToType("world_key")); }, 2, nullptr},
        {[] { return static_cast<int>(GameConfigReader::ItemTypeNameToType("hard")); }, 4, nullptr},
        {[] { return static_cast<int>(GameConfigReader::ItemTypeNameToType("attack_button")); }, 5, nullptr},
        {[] { return static_cast<int>(GameConfigReader::ItemTypeNameToType("milkshake")); }, 7, nullptr},
        {[] { return static_cast<int>(GameConfigReader::ItemTypeNameToType("cupcake")); }, 8, nullptr},
        {[] { return static_cast<int>(GameConfigReader::ItemTypeNameToType("soft")); }, 0,
         "TypeNameToType: couldn't find name: \"soft\""},
        {[] { return static_cast<int>(GameConfigReader::ChestTypeNameToType("small")); }, 0, nullptr},
        {[] { return static_cast<int>(GameConfigReader::ChestTypeNameToType("medium")); }, 1, nullptr},
        {[] { return static_cast<int>(GameConfigReader::ChestTypeNameToType("large")); }, 2, nullptr},
        {[] { return static_cast<int>(GameConfigReader::ChestTypeNameToType("Large")); }, 0,
         "TypeNameToType: couldn't find name: \"Large\""},
        {[] { return static_cast<int>(GameConfigReader::TowerNameToType("Chip")); }, 0,
         "TypeNameToType: couldn't find name: \"Chip\""},
        {[] { return static_cast<int>(GameConfigReader::EnemyNameToType("")); }, 0, "TypeNameToType: couldn't find name: \"\""},
        {[] { return static_cast<int>(GameConfigReader::EnemyNameToType("ginger ")); }, 0,
         "TypeNameToType: couldn't find name: \"ginger \""},
        {[] { return static_cast<int>(GameConfigReader::BlendModeNameToType("keyframe")); }, 0, nullptr},
        {[] { return static_cast<int>(GameConfigReader::BlendModeNameToType("add")); }, 1, nullptr},
        {[] { return static_cast<int>(GameConfigReader::BlendModeNameToType("override")); }, 2, nullptr},
        {[] { return static_cast<int>(GameConfigReader::BlendModeNameToType("")); }, 0,
         "BlendModeNameToType: couldn't find name: \"\""},
        {[] { return static_cast<int>(GameConfigReader::BlendModeNameToType("Add")); }, 0,
         "BlendModeNameToType: couldn't find name: \"Add\""},
        {[] { return static_cast<int>(GameConfigReader::DistributionNameToType("anything at all")); }, 0, nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(c.lookup(), c.value) << (c.warning ? c.warning : "");
        const std::vector<std::string> expected = c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{};
        EXPECT_EQ(LinesAt(log, LogLevel::Warning), expected);
        // The total must match as well, so a line logged at another level also fails the case.
        EXPECT_EQ(log.Lines().size(), expected.size());
    }
}

TEST(GameConfigReaderTest, ProcessItemTypeLooksUpTheSubTypeOnlyForTowersAndChests) {
    struct Case {
        const char* type;
        const char* subType;
        ItemType itemType;
        int subTypeValue;
        int warnings;
    } cases[] = {
        {"loot_box", "large", ItemType::Chest, 2, 0},
        {"loot_box", "medium", ItemType::Chest, 1, 0},
        {"loot_box", "huge", ItemType::Chest, 0, 1},
        {"tower", "donut_launcher", ItemType::Tower, 9, 0},
        {"tower", "", ItemType::Tower, 0, 1},
        {"hard", "large", ItemType::HardCurrency, 0, 0},
        {"world_key", "nonsense", ItemType::WorldKey, 0, 0},
        {"milkshake", "", ItemType::WorldRibbon, 0, 0},
        {"cupcake", "maple", ItemType::Cupcakes, 0, 0},
        // An unknown item counts as a tower, so its sub-type is read as a tower name.
        {"gold", "maple", ItemType::Tower, 12, 1},
        {"gold", "large", ItemType::Tower, 0, 2},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // No case expects Puzzle or -1, so an output that ProcessItemType leaves unwritten fails
        // the check.
        ItemType type = ItemType::Puzzle;
        int sub = -1;
        GameConfigReader::ProcessItemType(c.type, c.subType, type, sub);
        EXPECT_EQ(type, c.itemType) << c.type << "/" << c.subType;
        EXPECT_EQ(sub, c.subTypeValue) << c.type << "/" << c.subType;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.type << "/" << c.subType;
    }
}

TEST(GameConfigReaderTest, UnknownNamesInADocumentWarnAndLoadAsZero) {
    LogCapture log;
    const auto config = GameConfigReader::Load(Edited([](json& d) {
        // Unknown names do not refuse a document. Each one warns and takes the enum's zero value:
        // CookieJar for a tower, Devil for an enemy, Keyframe for a blend mode and Tower for an
        // item.
        Tower(d, 4)["type_name"] = "laser";
        Group(d, 1, 0, 0)["type_name"] = "dragon";
        Waves(d, 2)[1]["blend_mode_name"] = "Add";  // wrong case: a keyframe, still ascending
        d["balance"]["daily_rewards"][3]["type_name"] = "";
    }));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->balance.towers[4].type, TowerType::CookieJar);
    EXPECT_EQ(config->balance.worlds[1].waves[0].enemies[0].type, EnemyType::Devil);
    EXPECT_EQ(config->balance.worlds[2].waves[1].blend_mode, BlendMode::Keyframe);
    EXPECT_EQ(config->balance.daily_rewards[3].type, ItemType::Tower);
    // The order follows the walk through the tree: towers, daily rewards, then the waves world by
    // world. The empty name appears twice because the reward's type fails first and counts as a
    // tower, after which its empty sub-type fails as a tower name.
    EXPECT_EQ(LinesAt(log, LogLevel::Warning), (std::vector<std::string>{
                                                   "TypeNameToType: couldn't find name: \"laser\"",
                                                   "TypeNameToType: couldn't find name: \"\"",
                                                   "TypeNameToType: couldn't find name: \"\"",
                                                   "TypeNameToType: couldn't find name: \"dragon\"",
                                                   "BlendModeNameToType: couldn't find name: \"Add\"",
                                               }));
}

TEST(GameConfigReaderTest, BracketsAndQuotesInsideTextsAreNotNesting) {
    // Nesting of only 100 lists is refused in the next test, so counting these 5000 brackets as
    // nesting would surely reject the document.
    const std::string deep(5000, '[');
    const auto config = GameConfigReader::Load(Edited([&](json& d) {
        // The quote is written to the document as an escaped quote. A depth check that took it for
        // the end of the text would start counting the brackets behind it.
        d["name"] = "quote \" then " + deep;
        // Here the value starts with a backslash and a quote, so the document holds two escapes in
        // a row. They have to be consumed pair by pair: treating the second backslash as the start
        // of an escape would shift the pairs and end the text too early.
        Tower(d, 0)["description"] = "\\\"" + deep + "{{{";
    }));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->name, "quote \" then " + deep);
}

// Broken, truncated and hostile documents: each gives no tree and an error line, never a crash.
TEST(GameConfigReaderTest, BadDocumentsGiveNoTreeAndALoggedError) {
    const std::string valid = test::Text(test::ValidDocument());
    // These edits mark spots for texts that the serialiser could not produce: nlohmann writes a
    // NaN or infinite number as null and by default throws on broken UTF-8.
    const auto rawRange = [](json& d) { Tower(d, 2)["range"] = "@RAW@"; };
    const auto rawCount = [](json& d) { Group(d, 0, 0, 0)["count"] = "@RAW@"; };
    const auto rawName = [](json& d) { d["name"] = "@RAW@"; };
    // Opens depth brackets and closes them all, so the text is well formed and its depth is the
    // point of the case. Such input can exhaust the stack of code that recurses once per level.
    auto nested = [](std::size_t depth, char open, char close) {
        return std::string(depth, open) + std::string(depth, close);
    };
    std::string deepObjects;
    // Each round opens one more object as the value of "a". With the 1 in the middle and 20'000
    // closing braces this is valid JSON, about 120 KB long, so its small size alone would not give
    // it away.
    for (int i = 0; i < 20'000; ++i) deepObjects += "{\"a\":";
    deepObjects += "1" + std::string(20'000, '}');

    // Several numbers sit just past a limit: 18446744073709551616 is 2^64, one above the largest
    // price, and 2'147'483'648 is one above the largest 32-bit int. 1e39 fits a double but not a
    // float, whose maximum is about 3.4e38, and 1e999 fits neither. Numbers written as texts are
    // not converted, so "100" is refused as a price. An object or null in place of a table logs an
    // error, unlike an absent table.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"blank", "  \n\t "},
        {"null", "null"},
        {"a list", "[]"},
        {"a number", "42"},
        {"a text", "\"game_config\""},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"one byte short", valid.substr(0, valid.size() - 1)},
        {"trailing garbage", valid + "}"},
        {"two documents", valid + valid},
        {"a NUL inside", valid.substr(0, 20) + std::string(1, '\0') + valid.substr(20)},
        {"50 MB", Edited([](json& d) { d["name"] = std::string(50u << 20, 'x'); })},
        {"deep lists", nested(200'000, '[', ']')},
        {"deep objects", deepObjects},
        {"deep lists in a field", WithRawValue([](json& d) { d["extra"] = "@RAW@"; }, nested(100, '[', ']'))},
        {"negative price", Edited([](json& d) { Tower(d, 0)["price"] = -1; })},
        {"price past 64 bits", WithRawValue([](json& d) { Tower(d, 0)["price"] = "@RAW@"; }, "18446744073709551616")},
        {"price as a float", Edited([](json& d) { Tower(d, 0)["price"] = 1e30; })},
        {"hit_limit past 32 bits", Edited([](json& d) { Tower(d, 0)["hit_limit"] = 3'000'000'000ll; })},
        {"version past 32 bits", Edited([](json& d) { d["version"] = 2'147'483'648ll; })},
        {"a fractional count", Edited([](json& d) { Group(d, 0, 0, 0)["count"] = 2.5; })},
        {"range past float", Edited([](json& d) { Tower(d, 2)["range"] = 1e39; })},
        {"range of 1e999", WithRawValue(rawRange, "1e999")},
        {"count of -1e999", WithRawValue(rawCount, "-1e999")},
        {"NaN literal", WithRawValue(rawRange, "NaN")},
        {"Infinity literal", WithRawValue(rawRange, "Infinity")},
        {"\"NaN\" as a range", Edited([](json& d) { Tower(d, 2)["range"] = "NaN"; })},
        {"\"Infinity\" as a damage", Edited([](json& d) { Tower(d, 2)["damage"] = "Infinity"; })},
        {"\"-inf\" as a speed", Edited([](json& d) { d["balance"]["enemies"][0]["speed"] = "-inf"; })},
        {"\"1e999\" as a health", Edited([](json& d) { d["balance"]["enemies"][0]["health"] = "1e999"; })},
        {"a number as a text", Edited([](json& d) { Tower(d, 0)["price"] = "100"; })},
        {"a name as a number", Edited([](json& d) { d["name"] = 5; })},
        {"null type name", Edited([](json& d) { Tower(d, 0)["type_name"] = nullptr; })},
        {"towers as an object", Edited([](json& d) { d["balance"]["towers"] = json::object(); })},
        {"balance as a list", Edited([](json& d) { d["balance"] = json::array(); })},
        {"balance as null", Edited([](json& d) { d["balance"] = nullptr; })},
        {"an enemy as a number", Edited([](json& d) { d["balance"]["enemies"][7] = 7; })},
        {"cards as a text", Edited([](json& d) { d["balance"]["cards"] = "none"; })},
        {"groups as an object", Edited([](json& d) { Waves(d, 0)[0]["enemies"] = json::object(); })},
        {"a boolean amount", Edited([](json& d) { d["balance"]["daily_rewards"][0]["amount"] = true; })},
        {"broken UTF-8", WithRawValue(rawName, "\"\xff\xfe\"")},
        {"an unpaired escape", WithRawValue(rawName, "\"\\ud800\"")},
    };
    for (const auto& [what, text] : cases) {
        LogCapture log;
        // Declared outside the macro so that the result can still be checked after the call. If
        // Load threw, it would stay empty and only the first check would fail on that account.
        std::optional<GameConfig::Root> config;
        EXPECT_NO_THROW(config = GameConfigReader::Load(text)) << what;
        EXPECT_FALSE(config) << what;
        // Asks for at least one error and leaves the wording open, since parse failures, size and
        // depth limits and type errors differ in text. The next test fixes the wording for typed
        // values.
        EXPECT_GE(log.Count(LogLevel::Error), 1) << what;
    }
}

// The message gives the path from the root, with keys joined by dots and list positions counted
// from 0 in brackets, then the reason and the offending value. The edit at world 2, wave 1, group
// 0 thus appears as balance.worlds[2].waves[1].enemies[0].start. An explicit null is a wrong type
// here, whereas a left-out key keeps its default.
TEST(GameConfigReaderTest, TheRefusalSaysWhereTheBadValueIs) {
    struct Case {
        Edit edit;
        const char* error;
    } cases[] = {
        {[](json& d) { Tower(d, 3)["price"] = -5; },
         "Couldn't read game config: balance.towers[3].price: -5 is out of range (0 to 18446744073709551615)"},
        {[](json& d) { Group(d, 2, 1, 0)["start"] = "soon"; },
         "Couldn't read game config: balance.worlds[2].waves[1].enemies[0].start: expected a number, found string \"soon\""},
        {[](json& d) { d["timestamp"] = 1.5; }, "Couldn't read game config: timestamp: 1.5 is not a whole number"},
        {[](json& d) { d["name"] = nullptr; }, "Couldn't read game config: name: expected a text, found null"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_FALSE(GameConfigReader::Load(Edited(c.edit)));
        // A single error is expected: once a value cannot be read, no follow-up errors about the
        // tables may appear.
        EXPECT_EQ(LinesAt(log, LogLevel::Error), std::vector<std::string>{c.error});
    }
}

}  // namespace
}  // namespace ok
