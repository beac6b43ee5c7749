/*
 * Builds a balance tree from JSON text in three steps: map the document onto the records, validate
 * it, then translate names into enumeration values. Validate runs before the derived fields exist,
 * so it judges blend modes from their names. Unknown names are tolerated with a warning, while
 * short tables and broken wave lists refuse the whole document. Load works on a local tree and
 * hands it out only after every step succeeded.
 */
#include "config/GameConfigReader.h"

#include <exception>

#include "config/GameConfigJson.h"

namespace ok {

using GameConfig::WaveData;
using BlendMode = WaveData::BlendMode;

// The keys are the document's spelling and needn't resemble the enumerators: "chip" gives
// CookieJar. A name missing here still loads, as value 0 of TowerType.
const GameConfigReader::NameMap<TowerType> GameConfigReader::TowerTypeMap{
    {"chip", TowerType::CookieJar},
    {"catapult", TowerType::Catapult},
    {"pin_launcher", TowerType::RollingPinLauncher},
    {"mixer", TowerType::Mixer},
    {"icing_gun", TowerType::IcingGun},
    {"steam_blaster", TowerType::SteamBlaster},
    {"fast_forward", TowerType::FastForward_Deprecated},
    {"scale", TowerType::Scale},
    {"toaster", TowerType::Toaster},
    {"donut_launcher", TowerType::DonutLauncher},
    {"cake", TowerType::Cake},
    {"gatling", TowerType::Gatling},
    {"maple", TowerType::Maple},
};

// A miniboss has its own name and enumerator, so "tank" and "tank_miniboss" are separate kinds.
// Nothing derives one from the other: a new enemy with a miniboss form needs two entries.
const GameConfigReader::NameMap<EnemyType> GameConfigReader::EnemyTypeMap{
    {"ginger", EnemyType::Devil},
    {"tank", EnemyType::Tank},
    {"wizard", EnemyType::Wizard},
    {"splitting", EnemyType::Splitting},
    {"splitting_l2", EnemyType::Splitting_L2},
    {"splitting_l3", EnemyType::Splitting_L3},
    {"speedy", EnemyType::Speedy},
    {"hybrid", EnemyType::Hybrid},
    {"boss0_naked", EnemyType::Boss0Naked},
    {"boss0_armor", EnemyType::Boss0Armor},
    {"astro_ginger", EnemyType::AstroGinger},
    {"cookie_robot", EnemyType::CookieRobot},
    {"jetpack_cookie", EnemyType::JetpackCookie},
    {"force_field", EnemyType::ForceField},
    {"boss_alien", EnemyType::BossAlien},
    {"boss_alien_armored", EnemyType::BossAlienArmored},
    {"cave_ginger", EnemyType::CaveGinger},
    {"triceratop", EnemyType::Triceratop},
    {"indiana", EnemyType::Indiana},
    {"fossil", EnemyType::Fossil},
    {"raptor", EnemyType::Raptor},
    {"boss_trex", EnemyType::BossTrex},
    {"ginger_miniboss", EnemyType::Devil_MINIBOSS},
    {"tank_miniboss", EnemyType::Tank_MINIBOSS},
    {"wizard_miniboss", EnemyType::Wizard_MINIBOSS},
    {"splitting_miniboss", EnemyType::Splitting_MINIBOSS},
    {"splitting_l2_miniboss", EnemyType::Splitting_L2_MINIBOSS},
    {"splitting_l3_miniboss", EnemyType::Splitting_L3_MINIBOSS},
    {"speedy_miniboss", EnemyType::Speedy_MINIBOSS},
    {"hybrid_miniboss", EnemyType::Hybrid_MINIBOSS},
    {"astro_ginger_miniboss", EnemyType::AstroGinger_MINIBOSS},
    {"cookie_robot_miniboss", EnemyType::CookieRobot_MINIBOSS},
    {"jetpack_cookie_miniboss", EnemyType::JetpackCookie_MINIBOSS},
    {"force_field_miniboss", EnemyType::ForceField_MINIBOSS},
    {"cave_ginger_miniboss", EnemyType::CaveGinger_MINIBOSS},
    {"triceratop_miniboss", EnemyType::Triceratop_MINIBOSS},
    {"indiana_miniboss", EnemyType::Indiana_MINIBOSS},
    {"fossil_miniboss", EnemyType::Fossil_MINIBOSS},
    {"raptor_miniboss", EnemyType::Raptor_MINIBOSS},
};

// TowerSpot, SoftCurrency and Puzzle are never written in a balance file.
const GameConfigReader::NameMap<ItemType> GameConfigReader::ItemTypeMap{
    {"tower", ItemType::Tower},
    {"loot_box", ItemType::Chest},
    {"world_key", ItemType::WorldKey},
    {"hard", ItemType::HardCurrency},
    {"attack_button", ItemType::AttackButton},
    {"milkshake", ItemType::WorldRibbon},
    {"cupcake", ItemType::Cupcakes},
};

// Consulted only for items whose type name is "loot_box".
const GameConfigReader::NameMap<ChestType> GameConfigReader::ChestTypeMap{
    {"small", ChestType::Small},
    {"medium", ChestType::Medium},
    {"large", ChestType::Large},
};

// A name not listed here is treated as Keyframe, both in validation and in post-processing.
const GameConfigReader::NameMap<BlendMode> GameConfigReader::BlendModeMap{
    {"keyframe", BlendMode::Keyframe},
    {"add", BlendMode::Add},
    {"override", BlendMode::Override},
};

namespace {
// Only logs; the caller still has to return false.
void Reject(const std::string& what) { Log::Error("Invalid game config: " + what); }

// What post-processing will make of a blend-mode name, without its warning.
BlendMode QuietBlendMode(std::string_view name) {
    // This fallback must stay the same as the one in BlendModeNameToType, or the wave rules would
    // be checked against a different mode than the tree ends up with. A misspelt "overide" is held
    // to the keyframe rules.
    auto it = GameConfigReader::BlendModeMap.find(name);
    return it == GameConfigReader::BlendModeMap.end() ? BlendMode::Keyframe : it->second;
}

// The needed size is a minimum: extra entries pass, and a table one entry short is refused.
bool LongEnough(std::size_t size, std::size_t needed, const char* table) {
    if (size >= needed) return true;
    Reject("the " + std::string(table) + " table is short: " + std::to_string(size) + " of " +
           std::to_string(needed) + " entries");
    return false;
}

// Readers find the run length in the last keyframe (or the last entry) and interpolate between
// keyframes in list order, so the keyframes must climb from wave 0 and close the list.
bool ValidWaveList(const GameConfig::World& world, const std::string& where) {
    // -1 stands for "no keyframe yet". It can't clash with a real number, because the first
    // keyframe must be 0 and later ones are higher.
    int lastKeyframe = -1;
    for (std::size_t i = 0; i < world.waves.size(); ++i) {
        const WaveData& wave = world.waves[i];
        const std::string at = where + ".waves[" + std::to_string(i) + "]";
        const BlendMode mode = QuietBlendMode(wave.blend_mode_name);
        // Only Add entries may leave the duration at zero or below; Override entries and
        // keyframes, including unknown names, need a positive one.
        if (mode != BlendMode::Add && wave.duration <= 0) {
            Reject(at + ".duration is " + std::to_string(wave.duration) + "; a wave needs more than 0 seconds");
            return false;
        }
        // Enemy groups are checked for every blend mode, so this has to stay above the continue
        // that skips non-keyframes. Zero is allowed for both count and level.
        for (std::size_t g = 0; g < wave.enemies.size(); ++g) {
            const GameConfig::WaveEnemyData& group = wave.enemies[g];
            const std::string groupAt = at + ".enemies[" + std::to_string(g) + "]";
            if (group.count < 0) {
                Reject(groupAt + ".count is " + std::to_string(group.count) + "; it cannot be negative");
                return false;
            }
            if (group.level < 0) {
                Reject(groupAt + ".level is " + std::to_string(group.level) + "; it cannot be negative");
                return false;
            }
        }
        // Add and Override entries may carry any number and sit between keyframes without
        // affecting the climb.
        if (mode != BlendMode::Keyframe) continue;
        if (lastKeyframe < 0 && wave.number != 0) {
            Reject(at + " is the first keyframe but has number " + std::to_string(wave.number) + ", not 0");
            return false;
        }
        // The climb is strict, so duplicates fail too: keyframes 0, 10, 25 pass, while 0, 10, 10
        // is refused at the third.
        if (lastKeyframe >= 0 && wave.number <= lastKeyframe) {
            Reject(at + " is a keyframe with number " + std::to_string(wave.number) +
                   ", not above the keyframe before it (" + std::to_string(lastKeyframe) + ")");
            return false;
        }
        lastKeyframe = wave.number;
    }
    // This also catches an empty list, and must come before the back() call below, which is
    // undefined on an empty vector.
    if (lastKeyframe < 0) {
        Reject(where + ".waves has no keyframe");
        return false;
    }
    // Keyframes 0 and 20 followed by an "add" entry are refused here, even though the keyframes
    // themselves climb correctly.
    if (QuietBlendMode(world.waves.back().blend_mode_name) != BlendMode::Keyframe) {
        Reject(where + ".waves ends with \"" + world.waves.back().blend_mode_name + "\", not a keyframe");
        return false;
    }
    return true;
}
}  // namespace

std::optional<GameConfig::Root> GameConfigReader::Load(std::string_view json) {
    GameConfig::Root config;
    try {
        // Parsing and mapping share one try block, so malformed JSON and an exception from the
        // field mapping end the same way: logged, with no tree.
        const nlohmann::json document = ConfigJson::Parse(json, kMaxDocumentBytes);
        ConfigJson::Read(document, config);
    } catch (const std::exception& e) {
        Log::Error(std::string("Couldn't read game config: ") + e.what());
        return std::nullopt;
    }
    // Validation comes first so that a refused document doesn't also produce a run of unknown-name
    // warnings.
    if (!Validate(config)) return std::nullopt;
    try {
        PostProcess(config);
    } catch (const std::exception& e) {
        Log::Error(std::string("Couldn't process game config: ") + e.what());
        return std::nullopt;
    }
    return config;
}

bool GameConfigReader::Validate(const GameConfig::Root& config) {
    const GameConfig::Balance& balance = config.balance;
    if (balance.enemies.empty() || balance.towers.empty() || balance.worlds.empty()) return false;
    // The chain stops at the first short table, so one refusal is logged even when several tables
    // are short.
    if (!LongEnough(balance.towers.size(), GameConfig::Balance::kTowerCount, "towers") ||
        !LongEnough(balance.enemies.size(), GameConfig::Balance::kEnemyCount, "enemies") ||
        !LongEnough(balance.worlds.size(), GameConfig::Balance::kWorldCount, "worlds") ||
        !LongEnough(balance.daily_rewards.size(), GameConfig::Balance::kDailyRewardCount, "daily_rewards"))
        return false;
    // Every world is checked, including those beyond the required count. The index goes into the
    // message, giving paths such as "worlds[2].waves[0].duration".
    for (std::size_t w = 0; w < balance.worlds.size(); ++w) {
        if (!ValidWaveList(balance.worlds[w], "worlds[" + std::to_string(w) + "]")) return false;
    }
    return true;
}

// Names Keyframe as the fallback outright instead of relying on value 0 as TypeNameToType does,
// which keeps it in step with QuietBlendMode.
BlendMode GameConfigReader::BlendModeNameToType(std::string_view name) {
    if (auto it = BlendModeMap.find(name); it != BlendModeMap.end()) return it->second;
    Log::Warning("BlendModeNameToType: couldn't find name: \"" + std::string(name) + "\"");
    return BlendMode::Keyframe;
}

// The sub-type is a plain int because its enumeration depends on the item type. "loot_box" with
// "large" gives Chest and ChestType::Large as an int; "hard" with "large" gives HardCurrency and
// 0, with no warning about the unused name.
void GameConfigReader::ProcessItemType(std::string_view typeName, std::string_view subTypeName, ItemType& itemType,
                                       int& itemSubType) {
    itemType = ItemTypeNameToType(typeName);
    if (itemType == ItemType::Tower) {
        itemSubType = static_cast<int>(TowerNameToType(subTypeName));
    } else if (itemType == ItemType::Chest) {
        itemSubType = static_cast<int>(ChestTypeNameToType(subTypeName));
    } else {
        itemSubType = 0;
    }
}

// The name fields are left untouched, so running this again gives the same tree. Unknown names
// only warn here and don't make the load fail.
void GameConfigReader::PostProcess(GameConfig::Root& config) {
    GameConfig::Balance& balance = config.balance;
    for (GameConfig::Tower& tower : balance.towers) tower.type = TowerNameToType(tower.type_name);
    for (GameConfig::Enemy& enemy : balance.enemies) enemy.type = EnemyNameToType(enemy.type_name);
    for (GameConfig::DailyReward& reward : balance.daily_rewards)
        ProcessItemType(reward.type_name, reward.sub_type_name, reward.type, reward.sub_type);
    for (GameConfig::World& world : balance.worlds) {
        for (GameConfig::Reward& reward : world.rewards)
            ProcessItemType(reward.type_name, reward.sub_type_name, reward.type, reward.sub_type);
        // Wave names are resolved for each entry separately, so a misspelt enemy name used in ten
        // groups warns ten times.
        for (WaveData& wave : world.waves) {
            wave.blend_mode = BlendModeNameToType(wave.blend_mode_name);
            for (GameConfig::WaveEnemyData& group : wave.enemies) {
                group.type = EnemyNameToType(group.type_name);
                group.distribution_type = DistributionNameToType(group.distribution_type_name);
            }
        }
    }
}

}  // namespace ok
