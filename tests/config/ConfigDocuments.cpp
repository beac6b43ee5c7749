/*
 * Builds the balance document that the config tests start from, as a JSON tree they can edit
 * before turning it into text. Towers and enemies are generated from the two name tables, one
 * entry per name in table order, while worlds come from a small helper that varies only one
 * reward. Values mostly follow the loop index, so neighbouring entries differ and a mixed-up one
 * can be noticed. Each call builds a new tree, so a test may break its copy freely.
 */
#include "config/ConfigDocuments.h"

namespace ok::test {

const std::array<const char*, 13> kTowerNames{
    "chip",    "catapult", "pin_launcher",   "mixer", "icing_gun", "steam_blaster", "fast_forward",
    "scale",   "toaster",  "donut_launcher", "cake",  "gatling",   "maple",
};

// Twenty-two names without a suffix come first, then seventeen miniboss names in the same order,
// with the five that start with "boss" left out. The fixed size stops an extra name from
// compiling, but a missing one would leave a null pointer at the end.
const std::array<const char*, 39> kEnemyNames{
    "ginger",
    "tank",
    "wizard",
    "splitting",
    "splitting_l2",
    "splitting_l3",
    "speedy",
    "hybrid",
    "boss0_naked",
    "boss0_armor",
    "astro_ginger",
    "cookie_robot",
    "jetpack_cookie",
    "force_field",
    "boss_alien",
    "boss_alien_armored",
    "cave_ginger",
    "triceratop",
    "indiana",
    "fossil",
    "raptor",
    "boss_trex",
    "ginger_miniboss",
    "tank_miniboss",
    "wizard_miniboss",
    "splitting_miniboss",
    "splitting_l2_miniboss",
    "splitting_l3_miniboss",
    "speedy_miniboss",
    "hybrid_miniboss",
    "astro_ginger_miniboss",
    "cookie_robot_miniboss",
    "jetpack_cookie_miniboss",
    "force_field_miniboss",
    "cave_ginger_miniboss",
    "triceratop_miniboss",
    "indiana_miniboss",
    "fossil_miniboss",
    "raptor_miniboss",
};

namespace {
nlohmann::json Group(const char* type, int level, int count, double start, double end) {
    return {{"type_name", type}, {"level", level}, {"count", count}, {"start", start}, {"end", end},
            {"distribution_type_name", "linear"}};
}

// A braced list of pairs that start with a string becomes a JSON object, and other braced lists
// become arrays, so the braces round a single Group make an array of one. The index changes only
// the key reward: World(0) gives 1 and World(2) gives 3.
nlohmann::json World(int index) {
    nlohmann::json waves = nlohmann::json::array();
    waves.push_back({{"number", 0}, {"duration", 20}, {"blend_mode_name", "keyframe"},
                     {"enemies", {Group("ginger", 1, 10, 0.0, 0.8)}}});
    waves.push_back({{"number", 4}, {"duration", 10}, {"blend_mode_name", "add"},
                     {"enemies", {Group("tank_miniboss", 2, 1, 0.5, 0.5)}}});
    // The list has to close with a keyframe; the manager tests add an "add" wave after this one
    // and expect the document to be refused.
    waves.push_back({{"number", 9}, {"duration", 30}, {"blend_mode_name", "keyframe"},
                     {"enemies", {Group("ginger", 5, 15, 0.0, 1.0), Group("tank", 3, 4, 0.2, 0.9)}}});
    return {
        {"waves", waves},
        {"tower_spots", {{{"id", 0}, {"wave_unlock", 0}}, {{"id", 1}, {"wave_unlock", 5}}}},
        {"rewards",
         {{{"wave_unlock", 5}, {"type_name", "loot_box"}, {"sub_type_name", "large"}, {"amount", 1}},
          {{"wave_unlock", 10}, {"type_name", "world_key"}, {"amount", 1 + index}}}},
    };
}
}  // namespace

nlohmann::json ValidDocument(const std::string& name, long long timestamp) {
    nlohmann::json towers = nlohmann::json::array();
    for (std::size_t i = 0; i < kTowerNames.size(); ++i) {
        towers.push_back({{"type_name", kTowerNames[i]}, {"name", std::string("Tower ") + kTowerNames[i]},
                          {"price", 100 * (i + 1)}, {"range", 1.5}, {"damage", 10.0}, {"reload", 0.8},
                          {"bullet_speed", 6.0}, {"damage_scale", 2.5}, {"price_scale", 1.2}, {"hit_limit", 1},
                          {"world_unlock", 1}, {"max_number", 20}, {"splash", 0.0}});
    }
    nlohmann::json enemies = nlohmann::json::array();
    for (std::size_t i = 0; i < kEnemyNames.size(); ++i) {
        enemies.push_back({{"type_name", kEnemyNames[i]}, {"name", kEnemyNames[i]}, {"speed", 1.0},
                           {"health", 20.0 + static_cast<double>(i)}, {"reward", 5 + i}, {"health_scale", 4.0},
                           {"reward_scale", 0.5}});
    }
    nlohmann::json cards = nlohmann::json::array();
    // Each card sets just three columns. Level 2 gives a tower_range of 1.2, an enemy_healh of 0.9
    // and a world_toss_up of 0.02.
    for (int level = 1; level <= 3; ++level) {
        cards.push_back({{"tower_range", 1.0 + 0.1 * level}, {"enemy_healh", 1.0 - 0.05 * level},
                         {"world_toss_up", 0.01 * level}});
    }
    nlohmann::json daily = nlohmann::json::array();
    // Even days give "hard" with ten times the day as amount, so day 4 gives 40; odd days give one
    // small loot box, which needs a sub type as well.
    for (int day = 1; day <= 10; ++day) {
        daily.push_back(day % 2 == 0 ? nlohmann::json{{"type_name", "hard"}, {"amount", 10 * day}, {"day", day}}
                                     : nlohmann::json{{"type_name", "loot_box"}, {"sub_type_name", "small"},
                                                      {"amount", 1}, {"day", day}});
    }
    return {
        {"version", 3},
        {"name", name},
        {"timestamp", timestamp},
        {"balance",
         {{"towers", towers},
          {"enemies", enemies},
          {"cards", cards},
          {"daily_rewards", daily},
          {"worlds", {World(0), World(1), World(2)}}}},
    };
}

}  // namespace ok::test
