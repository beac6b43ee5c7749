#pragma once
// "idle_bonus": when the player last left each world, for the away earnings.
#include <cstdint>
#include <vector>

#include "config/Types.h"
#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct IdleBonusDataV2 {
    struct World {
        int world_index = 0;
        // Seconds since 1970 UTC; the largest value marks a prestige reload in progress.
        std::int32_t idle_start_timestamp = 0;

        bool operator==(const World&) const = default;
    };

    static constexpr int Version = 2;
    int version = Version;
    std::vector<World> worlds;  // in the order they were first stored

    bool operator==(const IdleBonusDataV2&) const = default;
};
OK_SAVED_RECORD(IdleBonusDataV2::World, world_index, idle_start_timestamp)
OK_SAVED_RECORD(IdleBonusDataV2, version, worlds)

// The largest timestamp is the prestige mark and stays as it is.
inline void KeepInRange(RecordRanges& r, IdleBonusDataV2::World& w) {
    r.Clamp("idle_start_timestamp", w.idle_start_timestamp, 0, SavedLimits::MaxTimestamp);
}
inline void KeepInRange(RecordRanges& r, IdleBonusDataV2& d) {
    r.DropIf("worlds", d.worlds, [](const IdleBonusDataV2::World& w) { return w.world_index < 0 || w.world_index >= kWorldCount; });
}

}  // namespace ok
