/*
 * Hands out frame durations: either a constant step or the measured gap between two calls, limited
 * to a maximum.
 */
#include "engine/EngineClock.h"

#include <algorithm>
#include <cmath>

namespace ok {

EngineClock EngineClock::FixedStep(int hz) {
    // Zero and negative rates fall back to 60, which also keeps the division below valid.
    const int rate = hz > 0 ? hz : 60;
    EngineClock clock(Mode::FixedStep, 1.0f / static_cast<float>(rate), kDefaultMaxFrameTime);
    clock.targetFrameRate_ = rate;
    return clock;
}

EngineClock EngineClock::RealTime(float maxFrameTime) {
    const float cap = std::isfinite(maxFrameTime) && maxFrameTime > 0.0f ? maxFrameTime : kDefaultMaxFrameTime;
    return EngineClock(Mode::RealTime, 0.0f, cap);
}

float EngineClock::NextFrameTime() {
    if (mode_ == Mode::FixedStep) return step_;
    const auto now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0.0f;
    }
    const float elapsed = std::chrono::duration<float>(now - last_).count();
    // Moved on to now before the cap is applied, so time cut from a long frame is dropped, not
    // carried into the next.
    last_ = now;
    return std::clamp(elapsed, 0.0f, maxFrameTime_);
}

}  // namespace ok
