#pragma once
// A steady clock that moves only when told to, and only forward (a steady clock cannot be wound
// back, whatever a test or a script asks).
#include <atomic>

#include "platform/SteadyClock.h"

namespace ok {

class ManualSteadyClock final : public ISteadyClock {
public:
    std::int64_t Microseconds() const override { return micros_.load(); }
    // Negative, NaN and infinite steps are ignored.
    void Advance(double seconds);

private:
    std::atomic<std::int64_t> micros_{0};
};

}  // namespace ok
