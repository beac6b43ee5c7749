#pragma once
// The device's wall clock as the game reads it. Everything that asks "what time is it here"
// goes through one of these, so headless runs and tests can wind the clock at will.
#include <cstdint>

namespace ok {

struct LocalTime {
    std::int64_t utcMicroseconds = 0;  // since 1970-01-01 00:00 UTC
    std::int32_t utcOffsetSeconds = 0; // local zone's offset from UTC at that moment, east positive

    // Whole seconds since the epoch, rounded down (also before 1970).
    std::int64_t UtcSeconds() const {
        std::int64_t s = utcMicroseconds / 1'000'000;
        return (utcMicroseconds % 1'000'000 < 0) ? s - 1 : s;
    }
};

class ILocalTimeProvider {
public:
    virtual ~ILocalTimeProvider() = default;
    virtual LocalTime GetTime() const = 0;
    // The zone's offset at another instant (daylight saving moves it), for converting stored
    // timestamps to local time with the same zone rules as GetTime.
    virtual std::int32_t UtcOffsetAt(std::int64_t utcSeconds) const = 0;
};

}  // namespace ok
