/*
 * Forwards both questions to whatever LocalClock holds at that moment and keeps no state.
 */
#include "time/LocalClockProvider.h"

#include "platform/LocalClock.h"

namespace ok {

LocalTime LocalClockProvider::GetTime() const { return LocalClock::Now(); }

std::int32_t LocalClockProvider::UtcOffsetAt(std::int64_t utcSeconds) const {
    return LocalClock::Get().UtcOffsetAt(utcSeconds);
}

}  // namespace ok
