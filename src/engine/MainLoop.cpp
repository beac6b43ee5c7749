/*
 * Drives the engine one frame at a time. Tick does the work; RunFrame feeds it from a clock and
 * Advance calls it repeatedly with a chosen step. A file-wide flag marks a running frame, so code
 * called from within Tick cannot start another one.
 */
#include "engine/MainLoop.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/EngineClock.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/PostEffects.h"
#include "engine/Routines.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"

namespace ok {
namespace {
bool inFrame = false;
}  // namespace

bool MainLoop::InFrame() { return inFrame; }

void MainLoop::Tick(float dt) {
    if (inFrame) {
        Log::Error("MainLoop::Tick was called from inside a frame; the nested call is ignored.");
        return;
    }
    inFrame = true;
    Time::BeginFrame(dt);
    // Both times are read once, so the later steps share the same values whatever a callback does
    // in between.
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();

    MainThreadQueue::Get().RunPending();

    Input::Get().BeginFrame();
    SceneManager& scenes = SceneManager::Get();
    EventSystem::Get().Process(scenes.ActiveScene());

    // The scene is fetched again here, after the UI has run, and may be null, in which case only
    // this step is skipped.
    if (Scene* scene = scenes.ActiveScene()) scene->OnUpdate.Invoke(unscaled);

    Routines::Get().Update(scaled, unscaled);
    Tweens::Get().Update(scaled, unscaled);
    Camera::Main().UpdateShake(unscaled);

    GameObject::DestroyMarked();
    scenes.PerformPendingLoad();
    inFrame = false;
}

void MainLoop::RunFrame(EngineClock& clock) { Tick(clock.NextFrameTime()); }

void MainLoop::Advance(float seconds, float step) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) return;
    if (!std::isfinite(step) || step <= 0.0f) step = 1.0f / 60.0f;
    double left = seconds;
    // A bounded count: a tiny step cannot make this spin for ever.
    const auto frames = static_cast<long long>(std::ceil(left / step - 1e-6));
    for (long long i = 0; i < frames && i < 100'000'000LL; ++i) {
        // The last frame is cut to what is left: 0.25 seconds in steps of 0.1 gives ceil(2.5) = 3
        // frames, the last about 0.05 long. The 1e-6 keeps a tiny rounding excess from adding a
        // frame.
        const float dt = static_cast<float>(std::min<double>(step, left));
        Tick(dt);
        left -= dt;
    }
}

void MainLoop::ResetAll() {
    MainThreadQueue::Get().Clear();  // answers for a previous test's objects must not run
    Routines::Get().CancelAll();
    Tweens::Get().KillAll();
    SceneManager::Get().Reset();
    GameObject::DestroyMarked();
    Input::Get().Reset();
    EventSystem::Get().Reset();
    Camera::Main().Reset();
    PostEffects::Get().Reset();
    Time::Reset();
}

}  // namespace ok
