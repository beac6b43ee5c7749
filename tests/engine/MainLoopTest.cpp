/*
 * Checks what one MainLoop tick does and in which order, how it feeds the clocks, and how camera
 * shakes run on it. Work is registered with the queue, the scene, routines and tweens, then Tick
 * or Advance moves time on and the recorded effects are compared. The fixture resets the engine
 * around each test, so frame counts and times start from zero.
 */
#include "engine/MainLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/EngineClock.h"
#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Routines.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"

namespace ok {
namespace {

using MainLoopTest = test::EngineTest;

TEST_F(MainLoopTest, AFrameRunsItsStepsInOrder) {
    std::vector<std::string> order;
    GameObject& doomed = scene->CreateObject("Doomed");
    // A reference is held instead of a pointer, so the update handler can tell whether the object
    // still exists.
    const ObjectRef doomedRef = doomed.Ref();
    MainThreadQueue::Get().Post([&] { order.push_back("http answer"); });
    scene->OnUpdate.Add([&](float) {
        order.push_back("update");
        if (GameObject* d = doomedRef.Get()) GameObject::Destroy(d);
    });
    // A zero delay still runs within this frame. The root count of 1 shows that Destroy in the
    // update step leaves the object in place until the end of the tick.
    Routines::Get().Delay(0.0f, [&] { order.push_back(scene->RootCount() == 1 ? "routine, object still there" : "routine"); });
    Tweens::Get().Value(0, 1, 0.0f, [&](float) { order.push_back("tween"); });
    MainLoop::Tick(1.0f / 60.0f);
    const std::vector<std::string> expected = {"http answer", "update", "routine, object still there", "tween"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(scene->RootCount(), 0u);
    EXPECT_EQ(Time::FrameCount(), 1u);
}

TEST_F(MainLoopTest, TheClockCountsFramesAndBadFrameTimesCountAsZero) {
    MainLoop::Tick(0.5f);
    MainLoop::Tick(-1.0f);
    MainLoop::Tick(std::nanf(""));
    MainLoop::Tick(0.25f);
    EXPECT_EQ(Time::FrameCount(), 4u);
    // The negative and NaN frames add no time but are still counted: 0.5 + 0 + 0 + 0.25 = 0.75
    // over four frames.
    EXPECT_DOUBLE_EQ(Time::UnscaledTime(), 0.75);
    Time::SetTimeScale(2.0f);
    MainLoop::Tick(0.25f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    // TimeSinceStart is scaled time: 0.75 at scale 1 plus 0.25 x 2.
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 1.25);

    EngineClock fixed = EngineClock::FixedStep();
    EXPECT_FLOAT_EQ(fixed.NextFrameTime(), 1.0f / 60.0f);
    EXPECT_EQ(fixed.TargetFrameRate(), 60);
    // The argument caps a frame's length, so a long pause cannot produce a huge step.
    EngineClock real = EngineClock::RealTime(0.1f);
    EXPECT_FLOAT_EQ(real.NextFrameTime(), 0.0f);  // no previous frame yet
    EXPECT_LE(real.NextFrameTime(), 0.1f);
}

TEST_F(MainLoopTest, ANestedTickIsRefused) {
    LogCapture log;
    int updates = 0;
    scene->OnUpdate.Add([&](float) {
        ++updates;
        // If this inner call were accepted, it would raise OnUpdate again and recurse without end.
        MainLoop::Tick(1.0f);
    });
    MainLoop::Tick(1.0f / 60.0f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(MainLoopTest, CameraShakesRiseFadeAndStopWithoutMovingTheTapMapping) {
    Camera& cam = Camera::Main();
    cam.ShakeOnce(1.5f, 8.0f, 0.0f, 0.75f);
    const Vec2 tapBefore = cam.ScreenToWorld({100, 100});
    // The offset varies from frame to frame, so the peak is tracked instead of testing one
    // particular frame.
    float strongest = 0.0f;
    for (int i = 0; i < 10; ++i) {
        MainLoop::Tick(1.0f / 60.0f);
        strongest = std::max(strongest, cam.ShakeOffset().Length());
        EXPECT_LE(cam.ShakeOffset().Length(), 1.5f * Camera::kShakeUnitsPerMagnitude * 1.5f);
    }
    EXPECT_GT(strongest, 0.05f);
    EXPECT_EQ(cam.ScreenToWorld({100, 100}), tapBefore);
    // Ten ticks and this advance make about 0.87 seconds, past the 0.75 fade-out, so offset and
    // rotation must be exactly zero.
    MainLoop::Advance(0.7f);
    EXPECT_FALSE(cam.IsShaking());
    EXPECT_EQ(cam.ShakeOffset(), Vec2());
    EXPECT_EQ(cam.ShakeRotation(), 0.0f);

    cam.ShakeOnce(1.0f, 8.0f, 0.5f, 0.5f);  // fades in: small at first
    // Only 0.01 of the 0.5 second fade-in has passed, about 2 percent.
    MainLoop::Tick(0.01f);
    EXPECT_LT(cam.ShakeOffset().Length(), 0.01f);
    cam.ShakeOnce(-1.0f, 8.0f, 0.0f, 1.0f);  // nonsense is ignored
    cam.ShakeOnce(1.0f, 8.0f, 0.0f, 0.0f);
    MainLoop::Advance(1.0f);
    EXPECT_FALSE(cam.IsShaking());
}

}  // namespace
}  // namespace ok
