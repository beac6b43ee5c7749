#include "platform/ManualSteadyClock.h"

#include <cmath>

namespace ok {

void ManualSteadyClock::Advance(double seconds) {
    // A step longer than centuries is a caller's mistake; it must not wrap the count.
    if (!std::isfinite(seconds) || seconds <= 0.0 || seconds > 1e10) return;
    micros_ += static_cast<std::int64_t>(std::llround(seconds * 1'000'000.0));
}

}  // namespace ok
