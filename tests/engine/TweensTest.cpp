/*
 * Checks the easing curves and the tweens that move, scale, punch and fade one sprite object or
 * report a plain value. Tests start a tween through the shared Tweens instance, then advance the
 * main loop by ticks, frames or seconds and read the object's transform or sprite. Since nothing
 * moves between ticks, the expected values follow from the simulated time alone. Completion
 * callbacks and the live tween counts show when a tween has ended, and whether it finished or was
 * dropped.
 */
#include "engine/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Time.h"

namespace ok {
namespace {

class TweensTest : public test::EngineTest {
protected:
    // The base set-up has to run first, because the target is created in its scene. The sprite
    // gives Fade an alpha to change, starting at 1.
    void SetUp() override {
        EngineTest::SetUp();
        target = &scene->CreateObject("Target");
        target->AddComponent<Sprite>().color = Color(1, 0, 0, 1);
    }
    Vec3 Position() const { return target->GetTransform().LocalPosition(); }
    Vec3 Scale() const { return target->GetTransform().LocalScale(); }
    GameObject* target = nullptr;
};

TEST_F(TweensTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop covers the values from 0 to InOutBounce, so a curve added after that one would go
    // unchecked.
    for (int e = 0; e <= static_cast<int>(EaseType::InOutBounce); ++e) {
        const auto ease = static_cast<EaseType>(e);
        EXPECT_FLOAT_EQ(EaseValue(ease, 0.0f), 0.0f) << e;
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6) << e;
        EXPECT_NEAR(EaseValue(ease, 0.9999f), 1.0f, 0.02f) << e;  // continuous at the end
        EXPECT_FLOAT_EQ(EaseValue(ease, -3.0f), 0.0f) << e;        // clamped
        // NaN counts as the start of the curve, so a bad time cannot spread into a transform.
        EXPECT_FLOAT_EQ(EaseValue(ease, std::nanf("")), 0.0f) << e;
    }
    EXPECT_FLOAT_EQ(EaseValue(EaseType::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(EaseValue(EaseType::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EaseValue(EaseType::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseValue(EaseType::InOutCubic, 0.5f), 0.5f);
    EXPECT_GT(EaseValue(EaseType::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_LT(EaseValue(EaseType::InBack, 0.2f), 0.0f);
}

TEST_F(TweensTest, AMoveReachesItsEndExactlyAtItsDurationWhateverTheFrameRate) {
    // The steps include sizes that do not divide the duration: at 0.35 the ticks fall on 0.35, 0.7
    // and 1.05, so the tween ends on the third and must not overshoot. A step of 2.0 ends it at
    // once.
    for (float dt : {1.0f / 60.0f, 0.1f, 0.35f, 2.0f}) {
        // The previous pass left the target at its end, so each pass starts again from the origin.
        target->GetTransform().SetLocalPosition({0, 0, 0});
        bool done = false;
        Tweens::Get().MoveLocal(*target, {2, 4, 0}, 1.0f).SetEase(EaseType::Linear).OnComplete([&] { done = true; });
        float elapsed = 0.0f;
        // The five-second limit ends the loop if the tween never completes.
        while (!done && elapsed < 5.0f) {
            MainLoop::Tick(dt);
            elapsed += dt;
            if (!done) {
                EXPECT_NEAR(Position().x, 2.0f * elapsed, 1e-4) << "dt " << dt;  // linear along the way
            }
        }
        EXPECT_TRUE(done);
        EXPECT_EQ(Position(), Vec3(2, 4, 0)) << "dt " << dt;
        EXPECT_GE(elapsed + 1e-5f, 1.0f);
        EXPECT_LT(elapsed, 1.0f + dt);
    }
}

TEST_F(TweensTest, StartValuesAreReadWhenTheDelayEnds) {
    Tweens::Get().Scale(*target, {3, 3, 3}, 0.5f).SetDelay(0.5f).SetEase(EaseType::Linear);
    Frames(15);  // within the delay: untouched
    EXPECT_EQ(Scale(), Vec3::One());
    target->GetTransform().SetLocalScale({2, 2, 2});  // changed meanwhile
    MainLoop::Advance(0.25f + 0.25f);  // 0.25 of the delay left, then half the tween
    // Half of the way from 2 to 3 is 2.5. A start value read when the tween was created would have
    // given 2, half of the way from 1 to 3.
    EXPECT_NEAR(Scale().x, 2.5f, 1e-3);
    Frames(30);
    EXPECT_EQ(Scale(), Vec3(3, 3, 3));
}

TEST_F(TweensTest, APunchSettlesBackOnItsStartAndRepeatedPunchesNeverDrift) {
    target->GetTransform().SetLocalScale({1, 1, 1});
    bool swung = false;
    Tweens::Get().PunchScale(*target, {0.5f, 0.5f, 0}, 0.4f);
    for (int i = 0; i < 10; ++i) {
        MainLoop::Tick(1.0f / 60.0f);
        swung = swung || Scale().x > 1.05f;
    }
    EXPECT_TRUE(swung);
    // Punch again mid-swing, several times: the base must stay 1.
    for (int i = 0; i < 5; ++i) {
        // Seven frames are about 0.12 of the 0.4 seconds, so each new punch meets a scale that is
        // still displaced. Taking that scale as the base would let the error add up.
        Tweens::Get().PunchScale(*target, {0.5f, 0.5f, 0}, 0.4f);
        Frames(7);
    }
    Frames(30);
    EXPECT_EQ(Scale(), Vec3(1, 1, 1));
    EXPECT_EQ(Tweens::Get().CountFor(*target), 0u);
}

TEST_F(TweensTest, ATweenDiesSilentlyWithItsTarget) {
    int completed = 0;
    Tweens::Get().Fade(*target, 0.0f, 1.0f).OnComplete([&] { ++completed; });
    Frames(10);
    EXPECT_LT(target->GetComponent<Sprite>()->color.a, 1.0f);
    GameObject::Destroy(target);
    Frames(120);
    // Destroying the target removes the tween without calling its callback, so the callback cannot
    // count on being run.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::Get().Count(), 0u);
}

TEST_F(TweensTest, KillingCanJumpToTheEndAndKillTargetStopsEveryTweenOfTheObject) {
    int completed = 0;
    const TweenHandle move = Tweens::Get().MoveLocal(*target, {5, 0, 0}, 1.0f).OnComplete([&] { ++completed; });
    Tweens::Get().Scale(*target, {2, 2, 2}, 1.0f);
    Frames(5);
    // Passing true puts the target on its end value and runs the callback at once. The id is then
    // spent, so a second Kill returns false.
    EXPECT_TRUE(Tweens::Get().Kill(move.Id(), true));
    EXPECT_EQ(Position(), Vec3(5, 0, 0));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tweens::Get().Kill(move.Id()));
    // Only the scale tween is left by now, hence one.
    EXPECT_EQ(Tweens::Get().KillTarget(*target), 1);
    const Vec3 frozen = Scale();
    Frames(60);
    EXPECT_EQ(Scale(), frozen);
}

TEST_F(TweensTest, LoopsAndYoyoRunTheirCountAndValueTweensReportEveryStep) {
    int completed = 0;
    // Three loops of 0.5 seconds run out, back and out again: x is 0 after 1.0 second and rests at
    // 1 after 1.5, with a single completion for the whole set.
    Tweens::Get().MoveLocal(*target, {1, 0, 0}, 0.5f).SetEase(EaseType::Linear).SetLoops(3, true).OnComplete([&] { ++completed; });
    MainLoop::Advance(1.0f);
    EXPECT_NEAR(Position().x, 0.0f, 1e-4);  // there and back
    EXPECT_EQ(completed, 0);
    MainLoop::Advance(0.6f);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(Position().x, 1.0f, 1e-6);

    float last = -1.0f;
    int steps = 0;
    Tweens::Get().Value(10.0f, 20.0f, 0.5f, [&](float v) {
        EXPECT_GE(v, last);
        last = v;
        ++steps;
    }).SetEase(EaseType::InOutQuad);
    Frames(40);
    EXPECT_FLOAT_EQ(last, 20.0f);
    // Half a second at 60 frames a second gives 30 calls; the ten further frames add none.
    EXPECT_EQ(steps, 30);
}

TEST_F(TweensTest, RealtimeTweensRunWhileTheClockIsFrozen) {
    Time::SetTimeScale(0.0f);
    Tweens::Get().MoveLocal(*target, {1, 0, 0}, 0.2f);
    // Both tweens last 0.2 seconds and get the same 30 frames, but only the realtime one advances
    // with the time scale at 0.
    Tweens::Get().Scale(*target, {2, 2, 2}, 0.2f).SetRealtime();
    Frames(30);
    EXPECT_EQ(Position(), Vec3());
    EXPECT_EQ(Scale(), Vec3(2, 2, 2));
}

}  // namespace
}  // namespace ok
