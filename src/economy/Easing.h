#pragma once
// The few ease curves the currency animations choose from.
#include <cstdint>

namespace ok {

enum class Ease : uint8_t { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, OutBack };

// Eased progress for t in [0, 1] (clamped).
float Evaluate(Ease ease, float t);

}  // namespace ok
