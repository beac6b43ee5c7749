#pragma once
// The engine clock as the game reads it during a frame. MainLoop::Tick sets it at the start of
// each frame from the frame's duration; nothing else moves it.
//
// DeltaTime is the frame time scaled by TimeScale (1 unless a tool changes it); the unscaled
// values are real time as the front end (or the headless driver) measured it.
#include <cstdint>

namespace ok {

class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    // Seconds since start-up: scaled, and real.
    static double TimeSinceStart();
    static double UnscaledTime();
    // Frames ticked since start-up; the first frame is 1.
    static uint64_t FrameCount();

    static float TimeScale();
    // Negative or non-finite values count as 0 (frozen).
    static void SetTimeScale(float scale);

    // Starts a frame that lasted dt seconds (MainLoop).
    static void BeginFrame(float unscaledDt);
    // Back to the start-up state (tests).
    static void Reset();
};

}  // namespace ok
