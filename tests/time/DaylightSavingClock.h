#pragma once
// A device clock in a zone with daylight saving: +01:00 in winter, +02:00 from 2021-03-28
// 01:00 UTC to 2021-10-31 01:00 UTC (the clocks go forward at 02:00 and back at 03:00 local).
#include <atomic>
#include <cstdint>

#include "core/CivilDate.h"
#include "platform/ILocalTimeProvider.h"

namespace ok::test {

constexpr std::int64_t UtcOf(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return CivilDate::DaysFromCivil(y, mo, d) * 86'400 + h * 3600 + mi * 60 + s;
}

class DaylightSavingClock final : public ILocalTimeProvider {
public:
    static constexpr std::int64_t kSpringForward = UtcOf(2021, 3, 28, 1);
    static constexpr std::int64_t kFallBack = UtcOf(2021, 10, 31, 1);

    explicit DaylightSavingClock(std::int64_t utcSeconds = 0) : seconds_(utcSeconds) {}
    void SetUtcSeconds(std::int64_t utcSeconds) { seconds_ = utcSeconds; }

    LocalTime GetTime() const override { return {seconds_ * 1'000'000, UtcOffsetAt(seconds_)}; }
    std::int32_t UtcOffsetAt(std::int64_t utc) const override {
        return utc >= kSpringForward && utc < kFallBack ? 7200 : 3600;
    }

private:
    std::atomic<std::int64_t> seconds_;
};

}  // namespace ok::test
