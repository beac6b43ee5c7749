#pragma once
// One frame of the engine. Tick(dt), in this order:
//   1. the clock moves on by dt (Time);
//   2. work handed back from other threads runs (MainThreadQueue: finished HTTP answers);
//   3. the pointer events queued since the last frame apply (Input), and the UI takes the taps
//      that start on it (EventSystem);
//   4. the active scene's OnUpdate is raised (the game's frame);
//   5. routines, then tweens, then the camera shake;
//   6. objects marked by Destroy are destroyed;
//   7. a scene load asked for during the frame is performed.
// Once routine and tween storage is warm a frame allocates nothing of its own.
#include <cstdint>

namespace ok {

class EngineClock;

class MainLoop {
public:
    static void Tick(float dt);
    // Tick with the clock's next frame time.
    static void RunFrame(EngineClock& clock);
    // Runs frames of a fixed length until `seconds` have passed (tests, headless tools).
    static void Advance(float seconds, float step = 1.0f / 60.0f);
    static bool InFrame();

    // Every engine service back to its start-up state (tests): work queued for the main thread,
    // scenes and builders, routines, tweens, input, UI routing, camera, post effects, clock.
    // The template library and the shared random source are left alone.
    static void ResetAll();
};

}  // namespace ok
