#pragma once
// The process's local clock: the device clock unless a test or the headless runner
// swapped in another provider (usually a ManualLocalTimeProvider).
#include <memory>

#include "platform/ILocalTimeProvider.h"

namespace ok {

class LocalClock {
public:
    static ILocalTimeProvider& Get();
    static void Set(std::shared_ptr<ILocalTimeProvider> provider);  // nullptr restores the device clock
    static LocalTime Now() { return Get().GetTime(); }

private:
    static std::shared_ptr<ILocalTimeProvider>& Slot();
};

}  // namespace ok
