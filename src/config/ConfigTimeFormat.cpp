#include "config/ConfigTimeFormat.h"

#include <array>
#include <cstdio>

#include "platform/LocalClock.h"
#include "platform/Log.h"

namespace ok {

namespace {
constexpr std::int64_t kSecondsPerDay = 86'400;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (exact for any year we allow).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + static_cast<std::int64_t>(doe) - 719'468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719'468;
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const auto doe = static_cast<unsigned>(z - era * 146'097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned day = doy - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2), month, day};
}

constexpr std::int64_t kFirstSecond = DaysFromCivil(1, 1, 1) * kSecondsPerDay;
constexpr std::int64_t kPastLastSecond = DaysFromCivil(10'000, 1, 1) * kSecondsPerDay;

constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
}  // namespace

std::string ConfigTimeFormat::TimestampToString(std::int64_t timestamp) {
    // Check before adding the zone offset so that extreme values cannot overflow.
    const bool inRange = timestamp >= kFirstSecond - kSecondsPerDay && timestamp < kPastLastSecond + kSecondsPerDay;
    const std::int64_t local = inRange ? timestamp + LocalClock::Get().UtcOffsetAt(timestamp) : 0;
    if (!inRange || local < kFirstSecond || local >= kPastLastSecond) {
        Log::Error("TimestampToString: " + std::to_string(timestamp) + " is outside the calendar.");
        return {};
    }
    std::int64_t days = local / kSecondsPerDay;
    std::int64_t secondOfDay = local % kSecondsPerDay;
    if (secondOfDay < 0) {
        secondOfDay += kSecondsPerDay;
        --days;
    }
    const Civil date = CivilFromDays(days);
    const int hour = static_cast<int>(secondOfDay / 3600);
    const int minute = static_cast<int>(secondOfDay / 60 % 60);
    const int second = static_cast<int>(secondOfDay % 60);
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;

    char text[40];
    std::snprintf(text, sizeof text, "%02u %s %04lld %02d:%02d:%02d %s", date.day, kMonths[date.month - 1],
                  static_cast<long long>(date.year), hour12, minute, second, hour < 12 ? "AM" : "PM");
    return text;
}

}  // namespace ok
