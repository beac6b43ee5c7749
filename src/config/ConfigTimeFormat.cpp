/*
 * Turns a UTC second count into display text by shifting it to local time, splitting it into a day
 * number and a second of the day, and printing the parts with a fixed month table. The month names
 * therefore don't follow the C locale.
 */
#include "config/ConfigTimeFormat.h"

#include <array>
#include <cstdio>

#include "core/CivilDate.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"

namespace ok {

namespace {
constexpr std::int64_t kSecondsPerDay = 86'400;

// Local seconds form a half-open range: the first second of year 1 is in, the first second of year
// 10000 is out. The first check in TimestampToString is a day wider at both ends, because the zone
// offset may still carry a moment across either edge.
constexpr std::int64_t kFirstSecond = CivilDate::DaysFromCivil(1, 1, 1) * kSecondsPerDay;
constexpr std::int64_t kPastLastSecond = CivilDate::DaysFromCivil(10'000, 1, 1) * kSecondsPerDay;

constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

std::string ConfigTimeFormat::TimestampToString(std::int64_t timestamp) {
    // Check before adding the zone offset so that extreme values cannot overflow.
    const bool inRange = timestamp >= kFirstSecond - kSecondsPerDay && timestamp < kPastLastSecond + kSecondsPerDay;
    // The 0 is only a filler for out-of-range input, which the next check refuses through inRange.
    const std::int64_t local = inRange ? timestamp + LocalClock::Get().UtcOffsetAt(timestamp) : 0;
    if (!inRange || local < kFirstSecond || local >= kPastLastSecond) {
        Log::Error("TimestampToString: " + std::to_string(timestamp) + " is outside the calendar.");
        return {};
    }
    std::int64_t days = local / kSecondsPerDay;
    std::int64_t secondOfDay = local % kSecondsPerDay;
    // C++ division truncates towards zero, so moments before 1970 need flooring. For local = -1,
    // days is 0 and secondOfDay is -1, which become day -1 and 86399: 31 Dec 1969 11:59:59 PM.
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --days;
    }
    const CivilDate date = CivilDate::FromDays(days);
    const int hour = static_cast<int>(secondOfDay / 3600);
    const int minute = static_cast<int>(secondOfDay / 60 % 60);
    const int second = static_cast<int>(secondOfDay % 60);
    // Hours 0 and 12 both print as 12, while 13 prints as 01.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;

    char text[40];
    std::snprintf(text, sizeof text, "%02u %s %04lld %02d:%02d:%02d %s", date.day, kMonths[date.month - 1],
                  static_cast<long long>(date.year), hour12, minute, second, hour < 12 ? "AM" : "PM");
    return text;
}

}  // namespace ok
