#pragma once
// "world_{0}_game_progress": the running battle of one world, as of its last wave change.
#include <cstdint>
#include <vector>

#include "config/Types.h"
#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct GameProgressDataV3 {
    struct TowerData {
        TowerType type = TowerType::CookieJar;
        int level = 0;
        int spot_id = 0;
        int kills = 0;
        TowerTargetMode target_mode = TowerTargetMode::Weak;
        std::uint64_t total_cost = 0;  // cookies spent on buying and upgrading; the sell price comes from it
        float charge_time = 0.0f;      // supercharge seconds left

        bool operator==(const TowerData&) const = default;
    };

    static constexpr int Version = 3;
    int version = Version;
    int wave = 0;               // zero-based
    int highestWave = 0;
    float gameDuration = 0.0f;  // real seconds the battle has run in this world
    // Kept for the older layout only; fast forward has its own document now.
    float fastForwardTimer = 0.0f;
    bool fastForwardMode = false;
    std::vector<TowerData> towers;

    bool operator==(const GameProgressDataV3&) const = default;
};
OK_SAVED_RECORD(GameProgressDataV3::TowerData, type, level, spot_id, kills, target_mode, total_cost, charge_time)
OK_SAVED_RECORD(GameProgressDataV3, version, wave, highestWave, gameDuration, fastForwardTimer, fastForwardMode, towers)

inline void KeepInRange(RecordRanges& r, GameProgressDataV3::TowerData& t) {
    r.Clamp("level", t.level, 0, SavedLimits::MaxCount);
    r.Clamp("spot_id", t.spot_id, 0, SavedLimits::MaxCount);
    r.Clamp("kills", t.kills, 0, SavedLimits::MaxCount);
    r.Enum("target_mode", t.target_mode, static_cast<int>(TowerTargetMode::All) + 1, TowerTargetMode::First);
}
inline void KeepInRange(RecordRanges& r, GameProgressDataV3& d) {
    r.Clamp("wave", d.wave, 0, SavedLimits::MaxWaveIndex);
    r.Clamp("highestWave", d.highestWave, 0, SavedLimits::MaxWaveIndex);
    r.Each(d.towers);
}

}  // namespace ok
