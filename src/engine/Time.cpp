/*
 * Keeps the clock values in one static state that the getters read and BeginFrame advances. Totals
 * are doubles, so small frame steps still count after a long run.
 */
#include "engine/Time.h"

#include <cmath>

namespace ok {
namespace {

struct ClockState {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    uint64_t frames = 0;
    float scale = 1.0f;
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

float Time::DeltaTime() { return State().delta; }
float Time::UnscaledDeltaTime() { return State().unscaledDelta; }
double Time::TimeSinceStart() { return State().time; }
double Time::UnscaledTime() { return State().unscaledTime; }
uint64_t Time::FrameCount() { return State().frames; }
float Time::TimeScale() { return State().scale; }

void Time::SetTimeScale(float scale) { State().scale = std::isfinite(scale) && scale > 0.0f ? scale : 0.0f; }

void Time::BeginFrame(float unscaledDt) {
    ClockState& s = State();
    const float dt = std::isfinite(unscaledDt) && unscaledDt > 0.0f ? unscaledDt : 0.0f;
    s.unscaledDelta = dt;
    // Scale is applied here only, so SetTimeScale during a frame leaves that frame's delta as it
    // was and takes effect from the next BeginFrame.
    s.delta = dt * s.scale;
    s.unscaledTime += dt;
    s.time += s.delta;
    ++s.frames;
}

void Time::Reset() { State() = ClockState{}; }

}  // namespace ok
