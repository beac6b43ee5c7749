#pragma once
// The real device clock and the machine's time zone.
#include "platform/ILocalTimeProvider.h"

namespace ok {

class LocalTimeProvider final : public ILocalTimeProvider {
public:
    LocalTime GetTime() const override;
    std::int32_t UtcOffsetAt(std::int64_t utcSeconds) const override;
};

}  // namespace ok
