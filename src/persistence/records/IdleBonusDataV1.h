#pragma once
// The old "idle_bonus": one away start for the whole game, from before each world kept its own.
// Only the app-data migration reads it.
#include <cstdint>

#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct IdleBonusDataV1 {
    static constexpr int Version = 1;
    int version = Version;
    std::int32_t idle_start_timestamp = 0;  // seconds since 1970 UTC

    bool operator==(const IdleBonusDataV1&) const = default;
};
OK_SAVED_RECORD(IdleBonusDataV1, version, idle_start_timestamp)

inline void KeepInRange(RecordRanges& r, IdleBonusDataV1& d) {
    r.Clamp("idle_start_timestamp", d.idle_start_timestamp, 0, SavedLimits::MaxTimestamp);
}

}  // namespace ok
