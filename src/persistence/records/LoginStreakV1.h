#pragma once
// The old "login_streak", from before the day-seven rewards were collected one by one. Only the
// app-data migration reads it.
#include <cstdint>

#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct LoginStreakV1 {
    static constexpr int Version = 1;
    int version = Version;
    std::int32_t last_login_timestamp = 0;  // seconds since 1970 UTC
    int day = 1;

    bool operator==(const LoginStreakV1&) const = default;
};
OK_SAVED_RECORD(LoginStreakV1, version, last_login_timestamp, day)

inline void KeepInRange(RecordRanges& r, LoginStreakV1& d) {
    r.Clamp("last_login_timestamp", d.last_login_timestamp, 0, SavedLimits::MaxTimestamp);
    r.Clamp("day", d.day, 1, SavedLimits::MaxCount);
}

}  // namespace ok
