/*
 * Serves the process's steady clock from one slot, which starts out with std::chrono's steady
 * clock.
 */
#include "platform/SteadyClock.h"

#include <chrono>

namespace ok {
namespace {

class MachineSteadyClock final : public ISteadyClock {
public:
    std::int64_t Microseconds() const override {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

}  // namespace

std::shared_ptr<ISteadyClock>& SteadyClock::Slot() {
    static std::shared_ptr<ISteadyClock> clock = std::make_shared<MachineSteadyClock>();
    return clock;
}

ISteadyClock& SteadyClock::Get() { return *Slot(); }

void SteadyClock::Set(std::shared_ptr<ISteadyClock> clock) {
    // Null is replaced at once, so the slot is not left empty and Get can dereference it
    // unchecked.
    Slot() = clock ? std::move(clock) : std::make_shared<MachineSteadyClock>();
}

}  // namespace ok
