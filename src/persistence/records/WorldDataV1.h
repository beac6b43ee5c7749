#pragma once
// "worlds": the unlocked worlds, in world order; locked worlds are not written.
#include <string>
#include <vector>

#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct WorldDataV1 {
    struct World {
        std::string world_type;     // "World1", "World2" or "World3"
        bool unlocked = false;
        std::string unlock_method;  // "ByDefault" or "Key"
        int highest_wave_index = 0; // for information only; the battle progress is what counts
        int cupcakes_count = 0;

        bool operator==(const World&) const = default;
    };

    static constexpr int Version = 1;
    int version = Version;
    std::vector<World> worlds;

    bool operator==(const WorldDataV1&) const = default;
};
OK_SAVED_RECORD(WorldDataV1::World, world_type, unlocked, unlock_method, highest_wave_index, cupcakes_count)
OK_SAVED_RECORD(WorldDataV1, version, worlds)

inline void KeepInRange(RecordRanges& r, WorldDataV1::World& w) {
    r.Clamp("highest_wave_index", w.highest_wave_index, 0, SavedLimits::MaxWaveIndex);
    r.Clamp("cupcakes_count", w.cupcakes_count, 0, SavedLimits::MaxCount);
}
inline void KeepInRange(RecordRanges& r, WorldDataV1& d) { r.Each(d.worlds); }

}  // namespace ok
