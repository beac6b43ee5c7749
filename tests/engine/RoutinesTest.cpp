/*
 * Drives the routine scheduler frame by frame and checks in which frame, and how often, callbacks
 * run. The tests start delays, repeats, stepped routines and conditions on the shared Routines
 * object, then move time on through MainLoop or the fixture's Frames. Callbacks capture test
 * locals by reference, so a routine must not outlive the variables it writes to. A routine started
 * during a frame first gets its chance in the following one.
 */
#include "engine/Routines.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace ok {
namespace {

using RoutinesTest = test::EngineTest;

TEST_F(RoutinesTest, DelayRunsOnTheFirstFrameThatReachesItsTime) {
    struct Case {
        float delay;
        float dt;
        int expectedFrame;  // counted from the frame after it was started
    };
    // Time adds up in whole frames: a delay of 1.0 at 0.3 per frame has reached 0.9 after three
    // frames and 1.2 after four, so it runs in frame 4. A zero delay still waits for frame 1.
    const Case cases[] = {
        {0.0f, 1.0f / 60.0f, 1}, {1.0f, 0.25f, 4}, {1.0f, 0.3f, 4}, {1.0f, 5.0f, 1}, {0.5f, 1.0f / 30.0f, 15},
    };
    for (const Case& c : cases) {
        // A routine left from the previous case would write to that case's dead locals.
        Routines::Get().CancelAll();
        int ranAt = 0;
        int frame = 0;
        Routines::Get().Delay(c.delay, [&] { ranAt = frame; });
        // Frames are numbered from 1, so ranAt == 0 can mean "has not run yet".
        for (frame = 1; frame <= 100 && ranAt == 0; ++frame) MainLoop::Tick(c.dt);
        EXPECT_EQ(ranAt, c.expectedFrame) << "delay " << c.delay << " dt " << c.dt;
    }
}

TEST_F(RoutinesTest, ScaledRoutinesFollowTheTimeScaleAndRealtimeOnesIgnoreIt) {
    Time::SetTimeScale(0.0f);
    int scaled = 0, realtime = 0;
    Routines::Get().Delay(0.1f, [&] { ++scaled; });
    Routines::Get().Delay(0.1f, [&] { ++realtime; }, {.realtime = true});
    Frames(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(realtime, 1);
    Time::SetTimeScale(1.0f);
    Frames(10);
    EXPECT_EQ(scaled, 1);
}

TEST_F(RoutinesTest, CancelStopsARoutineEvenFromInsideAnotherOrItself) {
    int a = 0, b = 0;
    RoutineId second = 0;
    Routines::Get().Delay(0.1f, [&] {
        ++a;
        Routines::Get().Cancel(second);
    });
    // Both delays fall due in the same frame and the first started runs first, so it cancels this
    // one just before its turn. The id is captured by reference because it is only known now.
    second = Routines::Get().Delay(0.1f, [&] { ++b; });
    RoutineId self = 0;
    int repeats = 0;
    self = Routines::Get().Repeat(0.05f, [&] {
        if (++repeats == 3) Routines::Get().Cancel(self);
    });
    Frames(60);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(repeats, 3);
    EXPECT_FALSE(Routines::Get().IsRunning(self));
    // Cancelling a routine that is already gone reports false.
    EXPECT_FALSE(Routines::Get().Cancel(self));
    EXPECT_EQ(Routines::Get().Count(), 0u);
}

TEST_F(RoutinesTest, AnOwnedRoutineDiesWithItsOwnerWithoutRunning) {
    GameObject& banner = scene->CreateObject("Banner");
    int ran = 0;
    Routines::Get().Delay(0.5f, [&] { ++ran; }, {.owner = &banner});
    Frames(10);
    GameObject::Destroy(&banner);
    Frames(60);
    EXPECT_EQ(ran, 0);
}

TEST_F(RoutinesTest, RepeatsCatchUpInALongFrameSoTheCountDoesNotDependOnTheFrameRate) {
    for (float dt : {1.0f / 60.0f, 1.0f / 10.0f, 0.75f, 3.0f}) {
        Routines::Get().CancelAll();
        int ticks = 0;
        Routines::Get().Repeat(0.25f, [&] { ++ticks; });
        // 3.1 seconds hold 12 intervals of 0.25: the twelfth ends at 3.0, the thirteenth would end
        // at 3.25. The extra 0.1 keeps rounding from deciding the count.
        MainLoop::Advance(3.1f, dt);
        EXPECT_EQ(ticks, 12) << "dt " << dt;
    }
    Routines::Get().CancelAll();
    int limited = 0;
    // The 10-second frame is long enough for about 100 runs; the limit stops it at 4 and the
    // routine is then removed.
    Routines::Get().Repeat(0.1f, [&] { ++limited; }, 4);
    Frames(1, 10.0f);
    EXPECT_EQ(limited, 4);
    EXPECT_EQ(Routines::Get().Count(), 0u);
}

TEST_F(RoutinesTest, ASteppedRoutineWaitsWhatEachStepAsksAndEndsOnANegativeWait) {
    std::vector<double> calls;
    const float waits[] = {0.5f, 0.0f, 1.0f, -1.0f};
    int step = 0;
    // Each return value is the wait before the next call, and the last argument is the wait before
    // the first. The -1 must end the routine, since a fifth call would read past the end of waits.
    Routines::Get().Start([&] {
        calls.push_back(Time::TimeSinceStart());
        return waits[step++];
    }, 0.25f);
    MainLoop::Advance(4.0f, 0.125f);
    // 0.25 first; +0.5; then the very next frame; then +1.0.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_NEAR(calls[0], 0.25, 1e-6);
    EXPECT_NEAR(calls[1], 0.75, 1e-6);
    EXPECT_NEAR(calls[2], 0.875, 1e-6);
    EXPECT_NEAR(calls[3], 1.875, 1e-6);
}

TEST_F(RoutinesTest, WaitUntilChecksFromTheNextFrame) {
    bool ready = true;
    int ran = 0;
    Routines::Get().WaitUntil([&] { return ready; }, [&] { ++ran; });
    // The condition is already true, yet nothing may run inside the WaitUntil call itself.
    EXPECT_EQ(ran, 0);
    Frames(1);
    EXPECT_EQ(ran, 1);
    ready = false;
    Routines::Get().WaitUntil([&] { return ready; }, [&] { ++ran; });
    Frames(5);
    EXPECT_EQ(ran, 1);
    ready = true;
    Frames(1);
    EXPECT_EQ(ran, 2);
}

TEST_F(RoutinesTest, ARoutineStartedByTheGamesUpdateCountsFromTheNextFrame) {
    std::vector<uint64_t> ranIn;
    bool started = false;
    scene->OnUpdate.Add([&](float) {
        if (started) return;
        started = true;
        Routines::Get().Delay(0.0f, [&] { ranIn.push_back(Time::FrameCount()); });
        Routines::Get().Delay(0.05f, [&] { ranIn.push_back(Time::FrameCount()); });  // three frames of 1/60
    });
    Frames(10);
    // Both start in frame 1: the zero delay runs in frame 2, and 0.05 s, three frames long, in
    // frame 4.
    EXPECT_EQ(ranIn, (std::vector<uint64_t>{2, 4}));
}

TEST_F(RoutinesTest, RoutinesStartedByRoutinesBeginOnTheNextFrame) {
    int inner = 0;
    uint64_t innerFrame = 0;
    Routines::Get().Delay(0.0f, [&] {
        Routines::Get().Delay(0.0f, [&] {
            ++inner;
            innerFrame = Time::FrameCount();
        });
    });
    Frames(3);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(innerFrame, 2u);
}

}  // namespace
}  // namespace ok
