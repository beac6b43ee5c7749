#pragma once
// "idle_bonus": when the player last left each world, for the away earnings.
#include <cstdint>
#include <vector>

#include "persistence/RecordJson.h"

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

}  // namespace ok
