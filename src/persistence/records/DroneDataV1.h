#pragma once
// "drone": how many special drones paid out today, to keep them to three a day.
#include <cstdint>

#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct DroneDataV1 {
    static constexpr int Version = 1;
    static constexpr int MostPerDay = 3;  // the day's special drones
    int version = Version;
    std::int32_t last_drone_crash_timestamp = 0;  // seconds since 1970 UTC
    int crashed_drones_count = 0;

    bool operator==(const DroneDataV1&) const = default;
};
OK_SAVED_RECORD(DroneDataV1, version, last_drone_crash_timestamp, crashed_drones_count)

inline void KeepInRange(RecordRanges& r, DroneDataV1& d) {
    r.Clamp("last_drone_crash_timestamp", d.last_drone_crash_timestamp, 0, SavedLimits::MaxTimestamp);
    r.Clamp("crashed_drones_count", d.crashed_drones_count, 0, DroneDataV1::MostPerDay);
}

}  // namespace ok
