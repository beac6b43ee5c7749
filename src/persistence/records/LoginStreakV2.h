#pragma once
// "login_streak": the day of the seven-day login cycle and which of its rewards are collected.
#include <cstdint>

#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct LoginStreakV2 {
    static constexpr int Version = 2;
    int version = Version;
    std::int32_t last_login_timestamp = 0;  // seconds since 1970 UTC
    int day = 1;
    bool collected_today = false;
    bool collectedDaySevenIndex0 = false;
    bool collectedDaySevenIndex1 = false;
    bool collectedDaySevenIndex2 = false;
    bool collectedDaySevenIndex3 = false;

    bool operator==(const LoginStreakV2&) const = default;
};
OK_SAVED_RECORD(LoginStreakV2, version, last_login_timestamp, day, collected_today, collectedDaySevenIndex0,
                collectedDaySevenIndex1, collectedDaySevenIndex2, collectedDaySevenIndex3)

inline void KeepInRange(RecordRanges& r, LoginStreakV2& d) {
    r.Clamp("last_login_timestamp", d.last_login_timestamp, 0, SavedLimits::MaxTimestamp);
    r.Clamp("day", d.day, 1, SavedLimits::MaxCount);  // counts on past the first week
}

}  // namespace ok
