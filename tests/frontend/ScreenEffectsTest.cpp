// The full-screen effects over the picture: the red edge glow of a lost wave, the tape-rewind
// look, and the coins flying into the resource bar.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FrontendFixture.h"
#include "battle/ScreenEdgeFlash.h"
#include "battle/ScreenEffectViews.h"
#include "economy/CoinsManager.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Scene.h"

namespace ok::test {
namespace {

// Draws each full-screen effect over a flat grey world and judges it by the pixels of the rendered
// picture. A test changes an effect's state through the edge flash, the rewind material, the coin
// manager or the camera, then calls RenderFrame and samples colours. The render has to come after
// the change, since the samples show the last drawn frame. The coin manager and the main camera
// are global objects, so the fixture resets them to keep one test's coins or shake out of the
// next. ScreenEffectViews::Make supplies the views that put the flash, the rewind look and the
// coins on screen.
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

class ScreenEffectsTest : public FrontendFixture {
protected:
    // The base fixture is set up first because Block needs its scene.
    void SetUp() override {
        FrontendFixture::SetUp();
        CoinsManager::Reset();
        // A flat grey world under everything, so any change shows.
        Block("Ground", {0.0f, 0.0f, 10.0f}, kGrey, {7.0f, 12.0f});
    }
    void TearDown() override {
        CoinsManager::Reset();
        Camera::Main().Reset();
        FrontendFixture::TearDown();
    }
    // Red minus the mean of green and blue: any grey gives 0 and pure red gives 1, so the
    // brightness of the ground does not count.
    static float Redness(Color c) { return c.r - (c.g + c.b) * 0.5f; }
    // The spread between the strongest and weakest channel, not divided by the strongest: the red
    // block (0.9, 0.1, 0.1) gives 0.8 and grey gives 0.
    static float Saturation(Color c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
};

TEST_F(ScreenEffectsTest, TheEdgeGlowFadesOutOverAQuarterSecondAndLeavesTheMiddleAlone) {
    const ScreenEffectViews::Views views = ScreenEffectViews::Make(scene());
    ScreenEdgeFlash& flash = *views.edgeFlash;
    const struct {
        float after;  // seconds since the flash
        float minRed, maxRed;
    } cases[] = {{0.0f, 0.45f, 1.0f}, {0.125f, 0.15f, 0.5f}, {0.3f, -0.02f, 0.02f}};
    // Starts above the highest possible redness of 1, so the strict decrease check also holds for
    // the first case.
    float previous = 2.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        // Flashing again in every round makes each time count from a fresh start; added up, the
        // last case would sit at 0.425 s instead of 0.3 s.
        flash.Flash(ScreenEdgeFlash::LoseColor);
        flash.Update(c.after);
        RenderFrame();
        const float red = Redness(PixelAt(1, 480));
        EXPECT_GE(red, c.minRed);
        EXPECT_LE(red, c.maxRed);
        EXPECT_LT(red, previous);
        previous = red;
        EXPECT_TRUE(Near(PixelAt(270, 480), kGrey, 0.02f));
        // The small slack lets the edge and the inner pixel be equal once the glow has gone.
        EXPECT_GT(Redness(PixelAt(1, 480)), Redness(PixelAt(60, 480)) - 0.001f);
    }
    EXPECT_FALSE(flash.IsFlashing());
    EXPECT_FALSE(views.edgeFlash->GetGameObject().ActiveSelf());
}

TEST_F(ScreenEffectsTest, TheFlashIgnoresBadTimes) {
    const ScreenEffectViews::Views views = ScreenEffectViews::Make(scene());
    ScreenEdgeFlash& flash = *views.edgeFlash;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A duration that is NaN, negative or zero must start no flash, rather than one that never
    // ends or divides by zero.
    for (float duration : {nan, -1.0f, 0.0f}) {
        flash.Flash(ScreenEdgeFlash::LoseColor, duration);
        EXPECT_FALSE(flash.IsFlashing());
        EXPECT_EQ(flash.Amount(), 0.0f);
    }
    flash.Flash(ScreenEdgeFlash::LoseColor);
    // Bad steps must leave the flash exactly at full strength, while the infinite step further
    // down is a valid way to finish it.
    for (float dt : {nan, -5.0f, 0.0f}) flash.Update(dt);
    EXPECT_EQ(flash.Amount(), 1.0f);
    flash.Update(std::numeric_limits<float>::infinity());
    EXPECT_FALSE(flash.IsFlashing());
}

TEST_F(ScreenEffectsTest, TheRewindLookWashesOutAndStripesThePictureOnlyWhilePlaying) {
    // A colourful picture: the wash must take its saturation down.
    Block("Red", {-1.4f, 2.5f, 0.0f}, Color(0.9f, 0.1f, 0.1f, 1.0f), {2.8f, 5.0f});
    Block("Blue", {1.4f, -2.5f, 0.0f}, Color(0.1f, 0.2f, 0.9f, 1.0f), {2.8f, 5.0f});
    // The reference picture is taken before the effect views exist, so later differences come from
    // them.
    RenderFrame();
    std::vector<uint8_t> plain;
    int w = 0, h = 0;
    ASSERT_TRUE(frontend_.ReadPicture(plain, w, h));

    const ScreenEffectViews::Views views = ScreenEffectViews::Make(scene());
    Material& m = *views.rewind->GetComponent<Material>();
    // Renders a new frame and returns the share of pixels, from 0 to 1, that differ from the
    // reference. A pixel counts when its red, green and blue differences add up to more than 30:
    // 10 + 10 + 11 counts, 10 + 10 + 10 does not. Alpha is skipped. The reference is indexed by
    // the new picture's size, so both must have the same dimensions.
    auto changedShare = [&] {
        RenderFrame();
        std::vector<uint8_t> now;
        EXPECT_TRUE(frontend_.ReadPicture(now, w, h));
        std::size_t changed = 0;
        for (std::size_t i = 0; i + 3 < now.size(); i += 4) {
            if (std::abs(int{now[i]} - int{plain[i]}) + std::abs(int{now[i + 1]} - int{plain[i + 1]}) +
                    std::abs(int{now[i + 2]} - int{plain[i + 2]}) > 30) {
                ++changed;
            }
        }
        return static_cast<double>(changed) / static_cast<double>(now.size() / 4);
    };

    // Inactive, or active at no strength: the full-screen view draws nothing at all.
    m.SetFloat("_EffectIntensity", 1.0f);
    EXPECT_EQ(changedShare(), 0.0);
    // The two conditions are tried separately: first full strength on an inactive object, then an
    // active object at zero strength.
    views.rewind->SetActive(true);
    m.SetFloat("_EffectIntensity", 0.0f);
    EXPECT_EQ(changedShare(), 0.0);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        float intensity, offset, power, posY;
    } cases[] = {
        {"full", 1.0f, 12.0f, 0.6f, 0.5f},
        {"later", 1.0f, 31.0f, 1.4f, 0.8f},
        {"broken values", 1.0f, nan, nan, std::numeric_limits<float>::infinity()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m.SetFloat("_EffectIntensity", c.intensity);
        m.SetFloat("_InterlaceOffset", c.offset);
        m.SetFloat("_NoiseIndex", 3.0f);
        for (const char* name : {"_Power", "_Power1", "_Power2", "_Power3"}) m.SetFloat(name, c.power);
        for (const char* name : {"_GlitchPosY", "_GlitchPosY1", "_GlitchPosY2", "_GlitchPosY3"}) m.SetFloat(name, c.posY);
        EXPECT_GT(changedShare(), 0.5);
        // This point lies in the red block, whose plain saturation is 0.8, so the wash must remove
        // at least 0.18.
        EXPECT_LT(Saturation(PixelAtWorld({-2.0f, 4.0f})), 0.62f);
        // Interlace lines run across the whole width: some rows are darker than the next one.
        int darkRows = 0;
        for (int y = 200; y < 600; ++y) {
            // Both columns must darken in the same row, so noise at a single spot does not pass
            // for a line across the picture.
            if (PixelAt(400, y).r + 0.05f < PixelAt(400, y + 3).r && PixelAt(500, y).r + 0.05f < PixelAt(500, y + 3).r) ++darkRows;
        }
        EXPECT_GT(darkRows, 5);
    }
}

TEST_F(ScreenEffectsTest, CoinsFlyFromWhereTheyWereEarnedIntoTheCounter) {
    CoinsManager& coins = CoinsManager::Get();
    coins.Init();
    // Without scatter the coin sits on the sampled start point.
    coins.spread = 0.0f;
    const Vec2 start{540.0f, 700.0f};
    ScreenEffectViews::Make(scene());
    RenderFrame();
    const Color groundAtStart = PixelAtCanvas(start);
    const Color groundAtCounter = PixelAtCanvas(coins.softTargetPosition);
    coins.AnimateSoftCurrencyCollect(start, 1);
    ASSERT_EQ(coins.SoftCoinPool().FlyingCount(), 1u);

    RenderFrame();
    const Color atStart = PixelAtCanvas(start);
    EXPECT_GT(atStart.r, atStart.b + 0.2f) << "a golden coin where the cookies were earned";

    // Half-way it has left its start for the counter; once landed it is gone.
    coins.Update(0.3f);
    RenderFrame();
    EXPECT_TRUE(Near(PixelAtCanvas(start), groundAtStart, 0.02f));
    coins.Update(1.0f);
    EXPECT_EQ(coins.SoftCoinPool().FlyingCount(), 0u);
    RenderFrame();
    EXPECT_TRUE(Near(PixelAtCanvas(coins.softTargetPosition), groundAtCounter, 0.02f));
}

TEST_F(ScreenEffectsTest, ASceneWithoutTheEffectViewsShowsNoCoins) {
    CoinsManager& coins = CoinsManager::Get();
    coins.Init();
    coins.spread = 0.0f;
    const Vec2 start{540.0f, 700.0f};
    RenderFrame();
    const Color ground = PixelAtCanvas(start);
    // The manager still accepts the coin here; only the views that would draw it are absent.
    coins.AnimateSoftCurrencyCollect(start, 1);
    RenderFrame();
    EXPECT_TRUE(Near(PixelAtCanvas(start), ground, 0.02f));
}

TEST_F(ScreenEffectsTest, TheLoseShakeMovesTheDrawnWorld) {
    const Color mark(0.1f, 0.8f, 0.2f, 1.0f);
    Block("Mark", {0.0f, 0.0f, 0.0f}, mark, {0.12f, 0.12f});
    RenderFrame();
    const Vec2 still = frontend_.GetViewport().WorldToPicture().Apply({0.0f, 0.0f});
    ASSERT_TRUE(Near(PixelAt(static_cast<int>(still.x), static_cast<int>(still.y)), mark, 0.05f));

    Camera& camera = Camera::Main();
    camera.ShakeOnce(1.5f, 8.0f, 0.0f, 0.75f);
    // Steps at 60 frames a second for at most half a second and stops at the first offset of 0.15,
    // which is longer than the mark's 0.12 size, so the mark clears its old centre.
    for (int i = 0; i < 30 && camera.ShakeOffset().Length() < 0.15f; ++i) camera.UpdateShake(1.0f / 60.0f);
    const Vec2 offset = camera.ShakeOffset();
    ASSERT_GE(offset.Length(), 0.15f);
    RenderFrame();
    // The view follows the shaken camera: the mark moves against the offset, off its old place.
    const float ppu = frontend_.GetViewport().PixelsPerWorldUnit();
    // Picture y grows downwards while world y grows upwards, hence the opposite signs: at 100
    // pixels per unit, an offset of (0.1, 0.1) moves the mark 10 pixels left and 10 down.
    const Vec2 moved{still.x - offset.x * ppu, still.y + offset.y * ppu};
    EXPECT_TRUE(Near(PixelAt(static_cast<int>(moved.x), static_cast<int>(moved.y)), mark, 0.05f));
    EXPECT_FALSE(Near(PixelAt(static_cast<int>(still.x), static_cast<int>(still.y)), mark, 0.05f));
}

}  // namespace
}  // namespace ok::test
