// Mouse and touch reach the engine's Input at the right screen and world places, through the
// letterbox; the advert screen keeps taps from the game and skips on its button.
#include <gtest/gtest.h>

#include <SDL.h>

#include "FrontendFixture.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/MainLoop.h"
#include "frontend/sdl/AdvertOverlay.h"
#include "platform/DesktopRewardedAds.h"

namespace ok::test {
namespace {

using InputTest = FrontendFixture;

// Queues a left-button or motion event. SDL_Event is a union, so the branch fills the member that
// belongs to the type. A mouse id of 0 differs from SDL_TOUCH_MOUSEID, the id SDL gives to mouse
// events it makes out of touches.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = 0;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
    }
    SDL_PushEvent(&e);
}

// Coordinates run from 0 to 1 across the window, not in pixels. The finger id is what links a
// later lift to its press.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

// A window size, the window pixel pressed in it and the world point expected there. Window y grows
// downwards and world y upwards.
struct TapCase {
    int windowW, windowH;
    int x, y;
    Vec2 world;
};

class MouseMappingTest : public FrontendFixture, public ::testing::WithParamInterface<TapCase> {};

// The resize is pumped before the press is queued, so the press is mapped with the new window
// size. PumpEvents takes events from SDL and BeginFrame then makes them this frame's pointer
// state, so each check of Input follows both calls.
TEST_P(MouseMappingTest, PressLandsOnTheWorldPointUnderTheCursor) {
    const TapCase& c = GetParam();
    SDL_SetWindowSize(frontend_.Window(), c.windowW, c.windowH);
    ASSERT_TRUE(frontend_.PumpEvents());
    PushMouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    ASSERT_TRUE(frontend_.PumpEvents());
    Input::Get().BeginFrame();
    ASSERT_TRUE(Input::Get().PointerDown());
    // The screen position stays in window pixels, bars included, so it must match exactly.
    EXPECT_EQ(Input::Get().PointerScreenPosition(), (Vec2{static_cast<float>(c.x), static_cast<float>(c.y)}));
    const Vec2 w = Input::Get().PointerWorldPosition();
    // At 96 pixels a unit, 0.02 units is just under two pixels.
    EXPECT_NEAR(w.x, c.world.x, 0.02f);
    EXPECT_NEAR(w.y, c.world.y, 0.02f);
    // And the picture drawn there is the same world point.
    RenderFrame();
    // WorldToPicture counts from the picture's own corner, so the picture's offset in the window
    // is added back: in the 800 wide window the left edge is 0 + 130 = 130.
    const Vec2 drawn = frontend_.GetViewport().WorldToPicture().Apply(w);
    const PixelRect& pic = frontend_.GetViewport().Picture();
    EXPECT_NEAR(drawn.x + static_cast<float>(pic.x), static_cast<float>(c.x), 0.6f);
    EXPECT_NEAR(drawn.y + static_cast<float>(pic.y), static_cast<float>(c.y), 0.6f);
}

// The picture keeps the 540 to 960 shape. In an 800 x 960 window the side bars are (800 - 540) / 2
// = 130 pixels, so x = 130 is world x -2.8125. In a 270 x 960 window the picture is 480 high and
// starts at (960 - 480) / 2 = 240, so y = 240 is the top edge, world y 5.
INSTANTIATE_TEST_SUITE_P(Windows, MouseMappingTest,
                         ::testing::Values(TapCase{540, 960, 270, 480, {0.0f, 0.0f}},
                                           TapCase{540, 960, 0, 0, {-2.8125f, 5.0f}},
                                           TapCase{540, 960, 540, 960, {2.8125f, -5.0f}},
                                           // Wider window: bars left and right, the centre stays put.
                                           TapCase{800, 960, 400, 480, {0.0f, 0.0f}},
                                           TapCase{800, 960, 130, 0, {-2.8125f, 5.0f}},
                                           // Taller window: bars above and below, half the scale.
                                           TapCase{270, 960, 135, 240, {0.0f, 5.0f}}));

// Press and move arrive in one pump, so a single frame must show the button held and the pointer
// at the last position. The touch half then runs on the same Input, after the mouse button has
// been released.
TEST_F(InputTest, PressMoveReleaseAndTouchFeedThePointer) {
    PushMouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    PushMouse(SDL_MOUSEMOTION, 120, 140);
    ASSERT_TRUE(frontend_.PumpEvents());
    Input::Get().BeginFrame();
    EXPECT_TRUE(Input::Get().PointerHeld());
    EXPECT_EQ(Input::Get().PointerScreenPosition(), (Vec2{120, 140}));
    PushMouse(SDL_MOUSEBUTTONUP, 120, 140);
    ASSERT_TRUE(frontend_.PumpEvents());
    Input::Get().BeginFrame();
    EXPECT_TRUE(Input::Get().PointerUp());
    EXPECT_FALSE(Input::Get().PointerHeld());

    // Fingers report fractions of the window; only the first one is the pointer.
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    ASSERT_TRUE(frontend_.PumpEvents());
    Input::Get().BeginFrame();
    EXPECT_TRUE(Input::Get().PointerDown());
    // Half of 540 is the centre column, and a quarter of 960 is pixel row 240, which is (480 -
    // 240) / 96 = 2.5 units above the centre.
    EXPECT_NEAR(Input::Get().PointerWorldPosition().x, 0.0f, 0.02f);
    EXPECT_NEAR(Input::Get().PointerWorldPosition().y, 2.5f, 0.02f);
    // Finger 8 was never the pointer, so lifting it must leave finger 7 holding.
    PushFinger(SDL_FINGERUP, 8, 0.9f, 0.9f);
    ASSERT_TRUE(frontend_.PumpEvents());
    Input::Get().BeginFrame();
    EXPECT_TRUE(Input::Get().PointerHeld());
    PushFinger(SDL_FINGERUP, 7, 0.5f, 0.25f);
    ASSERT_TRUE(frontend_.PumpEvents());
    Input::Get().BeginFrame();
    EXPECT_TRUE(Input::Get().PointerUp());
}

TEST_F(InputTest, ClosingTheWindowEndsThePump) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(frontend_.PumpEvents());
    EXPECT_TRUE(frontend_.WasClosed());
}

// The advert runs 5 seconds and can be skipped after 2. The first tap comes about 0.1 seconds in
// and must do nothing; the second comes at about 2.6, past the skip limit but well before the end,
// so only the skip can have finished it.
TEST_F(InputTest, AdvertScreenSwallowsTapsAndSkipsOnlyWhenAllowed) {
    DesktopAdsOptions options;
    options.loadSeconds = 0.0;
    options.lengthSeconds = 5.0;
    options.skippableAfterSeconds = 2.0;
    DesktopRewardedAds ads(options);
    ads.Initialize("test", true);
    // Starts as a value other than the expected one, so Skipped can only come from the listener.
    AdShowResult result = AdShowResult::Failed;
    bool finished = false;
    RewardedAdsListener listener;
    listener.onFinished = [&](const std::string&, AdShowResult r) {
        finished = true;
        result = r;
    };
    ads.AddListener(listener);
    ads.Load("rewardedVideo");
    ads.Update(0.1);
    ASSERT_TRUE(ads.IsReady("rewardedVideo"));
    ads.Show("rewardedVideo");
    ads.Update(0.1);
    ASSERT_TRUE(ads.Screen().has_value());
    frontend_.SetAdverts(&ads);

    const Rect skip = AdvertOverlay::SkipButtonRect();
    // The button's rectangle is in canvas units, while mouse events carry window pixels.
    const Vec2 onSkip = Camera::Main().CanvasToScreen(skip.Center());
    auto tapSkip = [&] {
        PushMouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(onSkip.x), static_cast<int>(onSkip.y));
        PushMouse(SDL_MOUSEBUTTONUP, static_cast<int>(onSkip.x), static_cast<int>(onSkip.y));
        // A failed ASSERT leaves only this lambda, not the test.
        ASSERT_TRUE(frontend_.PumpEvents());
        Input::Get().BeginFrame();
        EXPECT_FALSE(Input::Get().PointerDown()) << "the game must not see taps on the advert";
        ads.Update(0.01);
    };
    tapSkip();  // too early: the advert keeps playing
    EXPECT_FALSE(finished);
    EXPECT_TRUE(ads.Screen().has_value());

    ads.Update(2.5);
    RenderFrame();
    tapSkip();
    EXPECT_TRUE(finished);
    EXPECT_EQ(result, AdShowResult::Skipped);
    // The adverts object is a local of this test while the frontend lives on until TearDown, so
    // the pointer is taken back before it would dangle.
    frontend_.SetAdverts(nullptr);
}

}  // namespace
}  // namespace ok::test
