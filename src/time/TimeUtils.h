#pragma once
// Conversions between the clocks' moments and the 32-bit timestamps of saved documents, the
// trim to a whole period (local midnight) and the countdown texts.
//
// A moment is a LocalTime: a UTC instant plus the zone offset in force there. Elapsed time is
// always measured on the instants, so a zone or daylight-saving change never moves it; the
// offset only matters for trimming to a calendar day and for showing the moment.
#include <chrono>
#include <cstdint>
#include <string>

#include "platform/ILocalTimeProvider.h"

namespace ok {

using TimeSpan = std::chrono::microseconds;

class TimeUtils {
public:
    // The prestige bonus's "never" (saved by the prestige records); no other value may produce it.
    static constexpr std::int32_t kPrestigeSentinel = 2'147'483'647;
    // The latest ordinary timestamp: anything later is saved as this.
    static constexpr std::int32_t kLatestTimestamp = kPrestigeSentinel - 1;
    static constexpr std::int32_t kEarliestTimestamp = -2'147'483'647 - 1;

    // Whole seconds since 1970 UTC, truncated toward zero, saturated to the timestamp range.
    static std::int32_t ToTimestamp(const LocalTime& time);
    // The timestamp's instant in the zone of the process's LocalClock (its offset at that instant).
    static LocalTime ToLocalDateTime(std::int32_t timestamp);
    static LocalTime ToLocalDateTime(std::int64_t utcSeconds, const ILocalTimeProvider& zone);
    // "dd MMM yyyy hh:mm:ss tt" in local time ("05 Mar 2021 02:07:09 PM"); outside the calendar
    // it logs and gives "".
    static std::string TimestampToString(std::int64_t timestamp);
    // The start of the local period holding `date` (with a day: its local midnight), as an
    // instant with the zone's offset there: across a daylight-saving change midnight keeps its
    // own offset, not the one of `date`. Zone rules of `zone`, LocalClock's by default.
    static LocalTime Trim(const LocalTime& date, TimeSpan roundTicks);
    static LocalTime Trim(const LocalTime& date, TimeSpan roundTicks, const ILocalTimeProvider& zone);
    // The local midnight that ends the day holding `date`, in `zone` (at least one hour after it,
    // also on a short daylight-saving day).
    static LocalTime NextLocalMidnight(const LocalTime& date, const ILocalTimeProvider& zone);
    // "MM/dd/yyyy HH:mm:ss" of the moment's local wall time, e.g. "09/13/2020 12:26:40".
    static std::string ToGeneralString(const LocalTime& time);

    // 1:2:3:4, 5:7:9, 3m 9s or 9s, by the span's largest non-zero part; none padded.
    static std::string GetTimeLeftText(TimeSpan span);
    // Always "0d 5h 3m 2s".
    static std::string GetTimeLeftTextLongFormat(TimeSpan span);

    // b − a, the time between two moments, on their instants.
    static TimeSpan Between(const LocalTime& a, const LocalTime& b) {
        return TimeSpan(b.utcMicroseconds - a.utcMicroseconds);
    }
    static LocalTime Add(const LocalTime& time, TimeSpan span, const ILocalTimeProvider& zone);
};

}  // namespace ok
