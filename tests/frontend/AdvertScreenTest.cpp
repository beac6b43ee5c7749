// The advert screen covers the game while an advert plays, and its Skip button lights up only
// once skipping is allowed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "FrontendFixture.h"
#include "WorldScene.h"
#include "frontend/sdl/AdvertOverlay.h"
#include "platform/DesktopRewardedAds.h"

namespace ok::test {
namespace {

using AdvertScreenTest = FrontendFixture;

TEST_F(AdvertScreenTest, CoversTheGameAndLightsSkipWhenAllowed) {
    const Color kMarker{0.9f, 0.1f, 0.1f, 1.0f};
    // The red block stands for the game: its colour is known, so dimming can be measured at one
    // point.
    Block("Behind", {0.0f, -4.5f, 0.0f}, kMarker, {5.0f, 0.8f});
    WorldLayout layout;
    // The world is only a backdrop; if its layout cannot be loaded, the test still runs on the
    // marker.
    if (LoadWorldLayout(AssetsDir() + "/scene/worlds/world_0.json", layout)) BuildWorldScene(scene(), layout, true);
    DesktopAdsOptions options;
    // With no loading time, the single update after Load is enough for Show to put the advert up.
    options.loadSeconds = 0.0;
    DesktopRewardedAds ads(options);
    ads.Initialize("test", true);
    ads.Load("rewardedVideo");
    ads.Update(0.1);
    ads.Show("rewardedVideo");
    ads.Update(0.1);
    ASSERT_TRUE(ads.Screen().has_value());
    frontend_.SetAdverts(&ads);

    RenderFrame();
    const Vec2 skip = AdvertOverlay::SkipButtonRect().Center();
    const Color waiting = PixelAtCanvas(skip + Vec2{-150.0f, 0.0f});
    EXPECT_LT(std::abs(waiting.r - waiting.g), 0.08f) << "grey while it cannot be skipped";
    // The game behind is dimmed, not hidden.
    const Color dimmed = PixelAtWorld({-1.5f, -4.5f});
    // The marker's red of 0.9 must fall below 0.3 yet still lead green, which a solid cover would
    // not show.
    EXPECT_LT(dimmed.r, 0.3f);
    EXPECT_GT(dimmed.r, dimmed.g);

    // Together with the 0.1 seconds already shown, this passes the moment from which skipping is
    // allowed.
    ads.Update(options.skippableAfterSeconds);
    RenderFrame();
    const Color live = PixelAtCanvas(skip + Vec2{-150.0f, 0.0f});
    EXPECT_GT(live.g, live.r + 0.2f) << "green once it can be skipped";
    if (const char* dir = std::getenv("OVENKEEP_SCREENSHOT_DIR")) {
        EXPECT_TRUE(frontend_.SaveScreenshot((std::filesystem::path(dir) / "advert.png").string()));
    }

    ads.Skip();
    // The skip is followed by an update before the next picture is drawn.
    ads.Update(0.01);
    RenderFrame();
    EXPECT_TRUE(Near(PixelAtWorld({-1.5f, -4.5f}), kMarker)) << "gone once the advert ends";
    // The advert object is local to this test while the frontend belongs to the fixture, so the
    // pointer is cleared before it would dangle.
    frontend_.SetAdverts(nullptr);
}

}  // namespace
}  // namespace ok::test
