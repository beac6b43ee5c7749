#pragma once
// "towers": the tower kinds the player may buy. Entries whose kind is unknown to this build are
// kept as read; the unlocks manager skips them.
#include <vector>

#include "config/Types.h"
#include "persistence/RecordJson.h"

namespace ok {

struct TowerTypeDataV1 {
    struct TowerUnlock {
        TowerType tower_type = TowerType::CookieJar;
        bool unlocked = false;

        bool operator==(const TowerUnlock&) const = default;
    };

    static constexpr int Version = 1;
    int version = Version;
    std::vector<TowerUnlock> towerunlocks;  // in TowerType order

    bool operator==(const TowerTypeDataV1&) const = default;
};
OK_SAVED_RECORD(TowerTypeDataV1::TowerUnlock, tower_type, unlocked)
OK_SAVED_RECORD(TowerTypeDataV1, version, towerunlocks)

}  // namespace ok
