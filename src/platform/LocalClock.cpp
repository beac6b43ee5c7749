/*
 * Holds the process-wide time source in one static slot, filled with the device clock on first
 * use; Set never leaves that slot empty.
 */
#include "platform/LocalClock.h"

#include "platform/LocalTimeProvider.h"

namespace ok {

std::shared_ptr<ILocalTimeProvider>& LocalClock::Slot() {
    static std::shared_ptr<ILocalTimeProvider> provider = std::make_shared<LocalTimeProvider>();
    return provider;
}

ILocalTimeProvider& LocalClock::Get() { return *Slot(); }

void LocalClock::Set(std::shared_ptr<ILocalTimeProvider> provider) {
    Slot() = provider ? std::move(provider) : std::make_shared<LocalTimeProvider>();
}

}  // namespace ok
