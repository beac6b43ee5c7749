// Screenshots are real PNG files of the game picture, without the letterbox bars.
#include <gtest/gtest.h>

#include <filesystem>

#include <SDL_image.h>

#include "FrontendFixture.h"

namespace ok::test {
namespace {

using ScreenshotTest = FrontendFixture;

std::filesystem::path TempPng(const char* name) {
    return std::filesystem::temp_directory_path() / (std::string("ovenkeep_frontend_") + name + ".png");
}

TEST_F(ScreenshotTest, WritesThePictureAsAPngThatReadsBackTheSame) {
    const auto path = TempPng("shot");
    // A file left by an earlier run would make the check that nothing was written fail.
    std::filesystem::remove(path);
    EXPECT_FALSE(frontend_.SaveScreenshot(path.string())) << "nothing rendered yet";
    EXPECT_FALSE(std::filesystem::exists(path));

    // A wider window: the shot is still the 9:16 picture.
    SDL_SetWindowSize(frontend_.Window(), 800, 960);
    frontend_.PumpEvents();
    Block("Marker", {-2.0f, 4.0f, 0.0f}, Color(0.9f, 0.6f, 0.1f, 1.0f), {0.6f, 0.6f});
    RenderFrame();
    ASSERT_TRUE(frontend_.SaveScreenshot(path.string()));

    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // A fixed R, G, B, A byte order lets the test read channels by index, whatever format the PNG
    // was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    // At 960 high, 9:16 gives 540 wide, so the 130 pixels on either side of the 800-wide window
    // are left out.
    EXPECT_EQ(rgba->w, 540);
    EXPECT_EQ(rgba->h, 960);
    const Vec2 p = frontend_.GetViewport().WorldToPicture().Apply({-2.0f, 4.0f});
    // Rows are stepped by pitch because they may be padded, and pixels by 4 bytes.
    const auto* px = static_cast<const uint8_t*>(rgba->pixels) + static_cast<int>(p.y) * rgba->pitch + static_cast<int>(p.x) * 4;
    EXPECT_TRUE(Near(Color(px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f), Color(0.9f, 0.6f, 0.1f)));
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);
}

TEST_F(ScreenshotTest, UnwritablePathFailsWithoutCrashing) {
    // With a frame rendered, only the path can make the save fail.
    RenderFrame();
    EXPECT_FALSE(frontend_.SaveScreenshot("/nonexistent-folder/for/sure/shot.png"));
}

}  // namespace
}  // namespace ok::test
