/*
 * Stores one world index with its version; KeepInRange clamps the index to 0 through kWorldCount -
 * 1, where records holding lists drop entries with a bad index.
 */
#pragma once
// "selected_world": the world the battle opens on.
#include "config/Types.h"
#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct SelectedWorldDataV1 {
    static constexpr int Version = 1;
    int version = Version;
    int world_index = 0;

    bool operator==(const SelectedWorldDataV1&) const = default;
};
OK_SAVED_RECORD(SelectedWorldDataV1, version, world_index)

inline void KeepInRange(RecordRanges& r, SelectedWorldDataV1& d) { r.Clamp("world_index", d.world_index, 0, kWorldCount - 1); }

}  // namespace ok
