#pragma once
// Easing curves for tweens: progress t in [0, 1] (clamped) to eased progress. Every curve maps
// 0 to 0 and 1 to 1; back and elastic overshoot in between.
#include <cstdint>

namespace ok {

enum class EaseType : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

float EaseValue(EaseType ease, float t);

}  // namespace ok
