#pragma once
// The device clock as the process has it (LocalClock), read afresh at every call, so a secure
// clock made before a test or the headless runner swaps LocalClock follows the swap.
#include "platform/ILocalTimeProvider.h"

namespace ok {

class LocalClockProvider final : public ILocalTimeProvider {
public:
    LocalTime GetTime() const override;
    std::int32_t UtcOffsetAt(std::int64_t utcSeconds) const override;
};

}  // namespace ok
