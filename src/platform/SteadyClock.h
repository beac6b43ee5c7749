#pragma once
// The process's steady clock: seconds that only ever run forward and ignore the device's
// wall clock, for intervals of play (a drone's spawn gap, the update prompt's six hours, a short
// pause). Winding the phone's clock moves none of them. Swappable like LocalClock: tests and the
// headless runner install a ManualSteadyClock and step it with the frames.
#include <cstdint>
#include <memory>

namespace ok {

class ISteadyClock {
public:
    virtual ~ISteadyClock() = default;
    // Microseconds since an arbitrary start, never decreasing.
    virtual std::int64_t Microseconds() const = 0;
};

class SteadyClock {
public:
    static ISteadyClock& Get();
    static void Set(std::shared_ptr<ISteadyClock> clock);  // nullptr restores the machine's clock
    static double Seconds() { return static_cast<double>(Get().Microseconds()) / 1'000'000.0; }

private:
    static std::shared_ptr<ISteadyClock>& Slot();
};

}  // namespace ok
