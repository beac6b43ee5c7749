/*
 * Reads the system clock and asks the C library for the zone offset at that same instant, so time
 * and offset agree even around a daylight saving change.
 */
#include "platform/LocalTimeProvider.h"

#include <chrono>
#include <ctime>

namespace ok {

LocalTime LocalTimeProvider::GetTime() const {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    LocalTime t;
    t.utcMicroseconds = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    t.utcOffsetSeconds = UtcOffsetAt(t.UtcSeconds());
    return t;
}

std::int32_t LocalTimeProvider::UtcOffsetAt(std::int64_t utcSeconds) const {
    std::time_t t = static_cast<std::time_t>(utcSeconds);
    std::tm local{};
    if (::localtime_r(&t, &local) == nullptr) return 0;
    // Seconds east of UTC, daylight saving included: 7200 for UTC+2.
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

}  // namespace ok
