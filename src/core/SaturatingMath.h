#pragma once
// Cookie amounts, prices and health never wrap: sums stop at the top, differences stop at
// zero, and a float that came out of a balance formula is clamped before it becomes a count.
#include <cmath>
#include <cstdint>
#include <limits>

namespace ok {

[[nodiscard]] constexpr uint64_t SaturatingAdd(uint64_t a, uint64_t b) noexcept {
    const uint64_t sum = a + b;
    return sum < a ? std::numeric_limits<uint64_t>::max() : sum;
}

[[nodiscard]] constexpr uint64_t SaturatingSub(uint64_t a, uint64_t b) noexcept { return a > b ? a - b : 0; }

[[nodiscard]] constexpr uint64_t SaturatingMul(uint64_t a, uint64_t b) noexcept {
    if (a == 0 || b == 0) return 0;
    return a > std::numeric_limits<uint64_t>::max() / b ? std::numeric_limits<uint64_t>::max() : a * b;
}

// For wave numbers and counts kept as int: the sum stops at either end of the int range.
[[nodiscard]] constexpr int32_t SaturatingAddInt(int32_t a, int32_t b) noexcept {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

// NaN and anything below zero become 0; anything at or above 2^64 becomes the maximum.
// Fractions are dropped (truncation), as a price of 12.9 cookies is 12.
[[nodiscard]] inline uint64_t SaturatingToU64(double value) noexcept {
    if (!(value > 0.0)) return 0;  // also catches NaN
    // 2^64 is exactly representable; every double below it converts without overflow.
    constexpr double kLimit = 18446744073709551616.0;
    if (value >= kLimit) return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(value);
}

// For counts kept as int (health, damage, levels): NaN and negatives become 0, anything at or
// above 2^31 - 1 becomes the maximum. Truncates.
[[nodiscard]] inline int32_t SaturatingToI32(double value) noexcept {
    if (!(value > 0.0)) return 0;  // also catches NaN
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

}  // namespace ok
