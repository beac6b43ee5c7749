#pragma once
// "world_{0}_force_field": the recipe-protection charges bought in one world.
#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct ProtectPanelDataV1 {
    static constexpr int Version = 1;
    int version = Version;
    int forceFieldMode = 0;  // number of charges

    bool operator==(const ProtectPanelDataV1&) const = default;
};
OK_SAVED_RECORD(ProtectPanelDataV1, version, forceFieldMode)

inline void KeepInRange(RecordRanges& r, ProtectPanelDataV1& d) { r.Clamp("forceFieldMode", d.forceFieldMode, 0, SavedLimits::MaxCount); }

}  // namespace ok
