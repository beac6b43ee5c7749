#pragma once
// The behaviours' timers run in steps of a frame. A phase that ends part-way through a step hands
// the rest of that step to the next phase, so stops, walks and shields keep their lengths at any
// frame rate and with fast forward; at most one step is ever handed on.
#include <algorithm>

namespace ok {

// How far into this step a timer ran past the end of its phase (`past` = time beyond the end).
inline float StepOvershoot(float past, float dt) { return std::clamp(past, 0.0f, std::max(dt, 0.0f)); }

}  // namespace ok
