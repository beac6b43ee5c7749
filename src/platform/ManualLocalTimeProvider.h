#pragma once
// A clock that only moves when told to: headless runs step it with the frame time, tests and
// scripts jump it ("clock +SECONDS") to play out days away from the game in no time.
// Its zone is a fixed offset (no daylight saving) so results never depend on the machine.
#include <atomic>

#include "platform/ILocalTimeProvider.h"

namespace ok {

class ManualLocalTimeProvider final : public ILocalTimeProvider {
public:
    explicit ManualLocalTimeProvider(std::int64_t utcSeconds = 1'600'000'000, std::int32_t utcOffsetSeconds = 0);

    LocalTime GetTime() const override;
    std::int32_t UtcOffsetAt(std::int64_t utcSeconds) const override;

    void SetUtcSeconds(std::int64_t utcSeconds);
    void SetUtcMicroseconds(std::int64_t utcMicroseconds);
    void SetUtcOffset(std::int32_t utcOffsetSeconds);
    // Moves the clock by a signed number of seconds (negative winds it back, as a player might).
    void Advance(double seconds);

private:
    std::atomic<std::int64_t> micros_;
    std::atomic<std::int32_t> offset_;
};

}  // namespace ok
