#pragma once
// Where the frame times come from. Headless runs use fixed steps (60 Hz unless told otherwise),
// so a run is the same on every machine; the window measures real time, with one long frame
// (a stall, a breakpoint, the window being dragged) cut down to MaxFrameTime.
#include <chrono>

namespace ok {

class EngineClock {
public:
    enum class Mode { FixedStep, RealTime };
    static constexpr float kDefaultMaxFrameTime = 1.0f / 3.0f;

    // Fixed 1/hz second frames.
    static EngineClock FixedStep(int hz = 60);
    static EngineClock RealTime(float maxFrameTime = kDefaultMaxFrameTime);

    Mode GetMode() const { return mode_; }
    float Step() const { return step_; }
    float MaxFrameTime() const { return maxFrameTime_; }
    // The frame rate the window aims for (0: as fast as it can draw).
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 0; }

    // Duration of the frame about to run. In real-time mode, the time since the previous call
    // (0 on the first call).
    float NextFrameTime();

private:
    EngineClock(Mode mode, float step, float maxFrameTime) : mode_(mode), step_(step), maxFrameTime_(maxFrameTime) {}

    Mode mode_;
    float step_;
    float maxFrameTime_;
    int targetFrameRate_ = 60;
    bool started_ = false;
    std::chrono::steady_clock::time_point last_{};
};

}  // namespace ok
