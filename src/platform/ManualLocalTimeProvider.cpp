/*
 * Keeps the time in microseconds and the zone offset as two atomics, so other threads can read the
 * clock while it is being moved.
 */
#include "platform/ManualLocalTimeProvider.h"

#include <cmath>

namespace ok {

ManualLocalTimeProvider::ManualLocalTimeProvider(std::int64_t utcSeconds, std::int32_t utcOffsetSeconds)
    : micros_(utcSeconds * 1'000'000), offset_(utcOffsetSeconds) {}

LocalTime ManualLocalTimeProvider::GetTime() const { return {micros_.load(), offset_.load()}; }

// The instant is ignored because the offset is fixed.
std::int32_t ManualLocalTimeProvider::UtcOffsetAt(std::int64_t) const { return offset_.load(); }

void ManualLocalTimeProvider::SetUtcSeconds(std::int64_t utcSeconds) { micros_ = utcSeconds * 1'000'000; }

void ManualLocalTimeProvider::SetUtcMicroseconds(std::int64_t utcMicroseconds) { micros_ = utcMicroseconds; }

void ManualLocalTimeProvider::SetUtcOffset(std::int32_t utcOffsetSeconds) { offset_ = utcOffsetSeconds; }

void ManualLocalTimeProvider::Advance(double seconds) {
    // NaN and infinity have no whole-number value to round to. A step of 1/60 second adds 16,667
    // microseconds.
    if (!std::isfinite(seconds)) return;
    micros_ += static_cast<std::int64_t>(std::llround(seconds * 1'000'000.0));
}

}  // namespace ok
