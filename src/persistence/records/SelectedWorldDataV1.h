#pragma once
// "selected_world": the world the battle opens on.
#include "persistence/RecordJson.h"

namespace ok {

struct SelectedWorldDataV1 {
    static constexpr int Version = 1;
    int version = Version;
    int world_index = 0;

    bool operator==(const SelectedWorldDataV1&) const = default;
};
OK_SAVED_RECORD(SelectedWorldDataV1, version, world_index)

}  // namespace ok
