/*
 * Holds the drone's arithmetic as functions without state of their own: the spawn gap, the two
 * payouts, the special-drone test and the date test. Bad factors are replaced or clamped before
 * any conversion to whole numbers.
 */
#include "battle/drone/DroneRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/CivilDate.h"
#include "core/SaturatingMath.h"
#include "engine/Random.h"
#include "time/TimeUtils.h"

namespace ok::DroneRules {
namespace {

// Clamped before the cast, so a huge product can't overflow int. A modifier of 0.5 turns 45 into
// 22.5 and then 22, and 75 into 37.5 and then 38.
int RoundedGap(float supersonic, float seconds, float fallback) {
    if (!std::isfinite(supersonic)) supersonic = 1.0f;
    if (!std::isfinite(seconds)) seconds = fallback;
    const double scaled = static_cast<double>(supersonic) * static_cast<double>(seconds);
    // Halves to even, as the default rounding mode does.
    const double rounded = std::nearbyint(std::clamp(scaled, 0.0, static_cast<double>(LongestGapSeconds)));
    return std::max(ShortestGapSeconds, static_cast<int>(rounded));
}

// Each moment is dated with its own UTC offset.
std::int64_t LocalDay(const LocalTime& t) { return CivilDate::DayOf(t.UtcSeconds() + t.utcOffsetSeconds); }

// The factors are floats standing for decimals (1.1 is 1.10000002...): their few parts in ten
// million of noise must not lift a whole amount to the next one.
double CeilOfProduct(double product) {
    if (std::isnan(product)) return 0.0;
    // 1.1f times 10 is about 11.0000002, which would round up to 12; taking off 0.0000044 first
    // gives 11.
    return std::ceil(product - std::abs(product) * 4.0e-7);
}

}  // namespace

DroneSpawnBounds SpawnBounds(float supersonic, float eventMin, float eventMax) {
    DroneSpawnBounds b{RoundedGap(supersonic, eventMin, 45.0f), RoundedGap(supersonic, eventMax, 75.0f)};
    if (b.max < b.min) std::swap(b.min, b.max);
    return b;
}

int DrawGap(const DroneSpawnBounds& bounds, Random& random) {
    // Equal bounds would leave Range an empty interval.
    return bounds.min >= bounds.max ? bounds.min : random.Range(bounds.min, bounds.max);
}


std::uint64_t HardAmount(float primetime, float u) {
    return SaturatingToU64(CeilOfProduct(static_cast<double>(primetime) * static_cast<double>(u)));
}

std::uint64_t SoftAmount(std::uint64_t totalReward, float u, float primetime, float rewardMultiplier) {
    return SaturatingToU64(CeilOfProduct(static_cast<double>(totalReward) * static_cast<double>(u) * static_cast<double>(primetime) *
                                         static_cast<double>(rewardMultiplier)));
}

bool IsSpecial(float u, bool advertReady, int crashedToday, int chestsOpened) {
    return u <= 0.5f && advertReady && crashedToday <= 2 && chestsOpened > 3;
}

bool IsNewDay(const LocalTime& now, std::int32_t lastTimestamp) {
    // Any different date counts, an earlier one included.
    return LocalDay(now) != LocalDay(TimeUtils::ToLocalDateTime(lastTimestamp));
}

}  // namespace ok::DroneRules
