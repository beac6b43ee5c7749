/*
 * Converts between instants, local wall time and text. Rounding to a period follows one path: the
 * instant is shifted by its offset into wall microseconds, rounded down there, and turned back by
 * InstantOfWall, which asks the zone which offset fits. Trim and NextLocalMidnight take that path,
 * while Add moves the instant itself and then looks up the offset.
 */
#include "time/TimeUtils.h"

#include <algorithm>
#include <cstdio>

#include "config/ConfigTimeFormat.h"
#include "core/CivilDate.h"
#include "platform/LocalClock.h"

namespace ok {
namespace {

constexpr std::int64_t kMicrosPerSecond = 1'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;

// Rounds toward minus infinity, where plain division rounds toward zero, so that moments before
// 1970 land in the period that holds them: -1 / 86400 gives -1 and not 0. The callers here pass
// positive divisors.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t WallMicros(const LocalTime& t) {
    return t.utcMicroseconds + static_cast<std::int64_t>(t.utcOffsetSeconds) * kMicrosPerSecond;
}

// The instant at which the zone's wall clock shows `wall`. A wall time skipped by a
// daylight-saving jump maps to the later reading (the jump itself); a repeated one to the reading
// that keeps the offset we started from when it can.
LocalTime InstantOfWall(std::int64_t wall, std::int32_t hintOffset, const ILocalTimeProvider& zone) {
    // Reads the wall time as if `offset` were in force and pairs the instant with the zone's real
    // offset there. The reading is consistent when the two agree.
    auto at = [&](std::int32_t offset) {
        const std::int64_t utc = wall - static_cast<std::int64_t>(offset) * kMicrosPerSecond;
        return LocalTime{utc, zone.UtcOffsetAt(FloorDiv(utc, kMicrosPerSecond))};
    };
    const LocalTime guess = at(hintOffset);
    if (guess.utcOffsetSeconds == hintOffset) return guess;
    const LocalTime second = at(guess.utcOffsetSeconds);
    if (second.utcOffsetSeconds == guess.utcOffsetSeconds) return second;
    // Neither offset fits, as in a skipped hour. Take wall time 02:30 when the zone goes from +1 h
    // to +2 h at 01:00 UTC: trying +1 h gives 01:30 UTC, where +2 h holds, and trying +2 h gives
    // 00:30 UTC, where +1 h holds. The later instant, 01:30 UTC, is returned.
    return guess.utcMicroseconds > second.utcMicroseconds ? guess : second;
}

struct Parts {
    std::int64_t days;
    std::int64_t hours;
    std::int64_t minutes;
    std::int64_t seconds;
};

Parts Split(TimeSpan span) {
    // A negative span counts as zero and a part of a second is dropped. For example, 93784 s
    // splits into 1 day, 2 hours, 3 minutes and 4 seconds.
    const std::int64_t total = std::max<std::int64_t>(0, span.count() / kMicrosPerSecond);
    return {total / kSecondsPerDay, total / 3600 % 24, total / 60 % 60, total % 60};
}

}  // namespace

std::int32_t TimeUtils::ToTimestamp(const LocalTime& time) {
    const std::int64_t seconds = time.utcMicroseconds / kMicrosPerSecond;  // toward zero
    // Clamped while still 64 bits wide, because the cast alone would not saturate. The upper limit
    // also keeps an ordinary time from coming out as kPrestigeSentinel.
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(seconds, kEarliestTimestamp, kLatestTimestamp));
}

LocalTime TimeUtils::ToLocalDateTime(std::int32_t timestamp) {
    return ToLocalDateTime(timestamp, LocalClock::Get());
}

LocalTime TimeUtils::ToLocalDateTime(std::int64_t utcSeconds, const ILocalTimeProvider& zone) {
    return {utcSeconds * kMicrosPerSecond, zone.UtcOffsetAt(utcSeconds)};
}

std::string TimeUtils::TimestampToString(std::int64_t timestamp) { return ConfigTimeFormat::TimestampToString(timestamp); }

LocalTime TimeUtils::Trim(const LocalTime& date, TimeSpan roundTicks) { return Trim(date, roundTicks, LocalClock::Get()); }

LocalTime TimeUtils::Trim(const LocalTime& date, TimeSpan roundTicks, const ILocalTimeProvider& zone) {
    const std::int64_t round = roundTicks.count();
    // A zero period would divide by zero below, so the date comes back untouched.
    if (round <= 0) return date;
    const std::int64_t wall = WallMicros(date);
    // With a period of one hour, wall time 14:37 becomes 14:00. The offset of `date` is only the
    // first guess.
    return InstantOfWall(FloorDiv(wall, round) * round, date.utcOffsetSeconds, zone);
}

LocalTime TimeUtils::NextLocalMidnight(const LocalTime& date, const ILocalTimeProvider& zone) {
    const std::int64_t day = kSecondsPerDay * kMicrosPerSecond;
    const std::int64_t wall = WallMicros(date);
    // The day is added in wall time, so days of 23 or 25 hours also end at 00:00. A moment exactly
    // at midnight gets the following midnight.
    LocalTime midnight = InstantOfWall((FloorDiv(wall, day) + 1) * day, date.utcOffsetSeconds, zone);
    // A zone whose rules put the next midnight before the moment itself (a broken zone table)
    // still gives a wait of at least an hour.
    if (midnight.utcMicroseconds <= date.utcMicroseconds) {
        midnight = Add(date, std::chrono::hours(1), zone);
    }
    return midnight;
}

LocalTime TimeUtils::Add(const LocalTime& time, TimeSpan span, const ILocalTimeProvider& zone) {
    const std::int64_t utc = time.utcMicroseconds + span.count();
    return {utc, zone.UtcOffsetAt(FloorDiv(utc, kMicrosPerSecond))};
}

std::string TimeUtils::ToGeneralString(const LocalTime& time) {
    const std::int64_t wall = FloorDiv(WallMicros(time), kMicrosPerSecond);
    const std::int64_t days = CivilDate::DayOf(wall);
    const std::int64_t secondOfDay = wall - days * kSecondsPerDay;
    const CivilDate date = CivilDate::FromDays(days);
    char text[48];
    std::snprintf(text, sizeof text, "%02u/%02u/%04lld %02d:%02d:%02d", date.month, date.day,
                  static_cast<long long>(date.year), static_cast<int>(secondOfDay / 3600),
                  static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
    return text;
}

std::string TimeUtils::GetTimeLeftText(TimeSpan span) {
    const Parts p = Split(span);
    auto n = [](std::int64_t v) { return std::to_string(v); };
    // Smaller parts are shown even when zero: exactly one hour reads 1:0:0.
    if (p.days > 0) return n(p.days) + ":" + n(p.hours) + ":" + n(p.minutes) + ":" + n(p.seconds);
    if (p.hours > 0) return n(p.hours) + ":" + n(p.minutes) + ":" + n(p.seconds);
    if (p.minutes > 0) return n(p.minutes) + "m " + n(p.seconds) + "s";
    return n(p.seconds) + "s";
}

std::string TimeUtils::GetTimeLeftTextLongFormat(TimeSpan span) {
    const Parts p = Split(span);
    return std::to_string(p.days) + "d " + std::to_string(p.hours) + "h " + std::to_string(p.minutes) + "m " +
           std::to_string(p.seconds) + "s";
}

}  // namespace ok
