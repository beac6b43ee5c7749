/*
 * Turns linear tween progress into shaped progress, with one closed formula per curve and no
 * stored state. EaseValue settles both ends first, so its formulas see only t strictly between 0
 * and 1. Bounce and elastic are written once in their Out form, and the In and InOut forms mirror
 * or halve that helper.
 */
#include "engine/EaseType.h"

#include <cmath>

#include "engine/Math.h"

namespace ok {
namespace {

// With 1.70158 the back curves overshoot by about 0.1. Each half of InOutBack is scaled to half
// height, so it takes the larger 2.595 to overshoot by the same amount.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabola arcs whose low points are 0, 0.75, 0.9375 and 0.984375; each arc reaches 1 exactly
// where the next begins. For t = 0.5 the second arc applies: t becomes about -0.045 and the result
// is 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    // The formula alone misses the end, giving about 1.0005 at t = 1, so both ends are returned
    // exactly.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    constexpr float c = (2.0f * math::kPi) / 3.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
}

}  // namespace

float EaseValue(EaseType ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // NaN included
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case EaseType::Linear: return t;
        case EaseType::InSine: return 1.0f - std::cos(t * math::kPi * 0.5f);
        case EaseType::OutSine: return std::sin(t * math::kPi * 0.5f);
        case EaseType::InOutSine: return -(std::cos(math::kPi * t) - 1.0f) * 0.5f;
        case EaseType::InQuad: return t * t;
        case EaseType::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case EaseType::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) * 0.5f;
        case EaseType::InCubic: return t * t * t;
        case EaseType::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case EaseType::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) * 0.5f;
        case EaseType::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case EaseType::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case EaseType::InOutBack:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) * 0.5f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) * 0.5f;
        case EaseType::InElastic: return 1.0f - OutElastic(1.0f - t);
        case EaseType::OutElastic: return OutElastic(t);
        case EaseType::InOutElastic:
            // Each half runs the helper over its full range: t = 0.25 gives (1 - OutElastic(0.5))
            // / 2, about -0.008, and t = 0.5 gives exactly 0.5.
            return t < 0.5f ? (1.0f - OutElastic(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutElastic(2.0f * t - 1.0f)) * 0.5f;
        case EaseType::InBounce: return 1.0f - OutBounce(1.0f - t);
        case EaseType::OutBounce: return OutBounce(t);
        case EaseType::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    }
    // Reached only by a value that is none of the enumerators, which then eases linearly.
    return t;
}

}  // namespace ok
