/*
 * Opens a hidden window over a fresh engine for each test and lets the test check the colours that
 * were drawn. A test fills the scene, calls RenderFrame, then asks for a colour by world or canvas
 * point; both turn the point into a picture pixel and end in PixelAt. RenderFrame only marks the
 * copied picture as stale and the next PixelAt reads it back, so a change to the scene shows up
 * only after another RenderFrame.
 */
#include "FrontendFixture.h"

#include <cmath>
#include <cstdio>

#include "engine/Camera.h"
#include "engine/MainLoop.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"

#include "TestVideoDrivers.h"

namespace ok::test {

void FrontendFixture::SetUp() {
    UseTestVideoDrivers();
    MainLoop::ResetAll();
    scene_ = &SceneManager::Get().CreateEmptyScene("FrontendTest");
    FrontendOptions options;
    options.hidden = true;
    options.audio = false;
    options.vsync = false;
    options.theme = "none";
    opened_ = frontend_.Open(options);
    ASSERT_TRUE(opened_) << SDL_GetError();
    frontend_.SetFixedFrameTime(1.0f / 60.0f);
}

void FrontendFixture::TearDown() {
    frontend_.Close();
    MainLoop::ResetAll();
}

void FrontendFixture::RenderFrame() {
    frontend_.Render(*scene_);
    pictureRead_ = false;
}

Color FrontendFixture::PixelAt(int x, int y) {
    if (!pictureRead_) pictureRead_ = frontend_.ReadPicture(picture_, pictureW_, pictureH_);
    if (!pictureRead_ || x < 0 || y < 0 || x >= pictureW_ || y >= pictureH_) return Color::Clear();
    // Four bytes a pixel, rows from the top: at width 540, pixel (2, 1) starts at (540 + 2) * 4 =
    // 2168.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pictureW_) + static_cast<std::size_t>(x)) * 4u;
    return {picture_[i] / 255.0f, picture_[i + 1] / 255.0f, picture_[i + 2] / 255.0f, picture_[i + 3] / 255.0f};
}

Color FrontendFixture::PixelAtWorld(Vec2 world) {
    const Vec2 p = frontend_.GetViewport().WorldToPicture().Apply(world);
    // Floor rather than a bare cast: -0.4 would truncate to column 0, while floor gives -1, which
    // PixelAt answers with Clear.
    return PixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

Color FrontendFixture::PixelAtCanvas(Vec2 canvas) {
    const Vec2 p = frontend_.GetViewport().CanvasToPicture().Apply(canvas);
    return PixelAt(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

GameObject& FrontendFixture::Block(std::string name, Vec3 position, Color color, Vec2 size, int order) {
    GameObject& o = scene_->CreateObject(std::move(name));
    o.GetTransform().SetLocalPosition(position);
    Sprite& s = o.AddComponent<Sprite>();
    s.id = "test/Block";
    s.color = color;
    s.size = size;
    s.order = order;
    return o;
}

::testing::AssertionResult Near(Color a, Color e, float tol) {
    // Alpha is not compared.
    if (std::fabs(a.r - e.r) <= tol && std::fabs(a.g - e.g) <= tol && std::fabs(a.b - e.b) <= tol) {
        return ::testing::AssertionSuccess();
    }
    char buf[160];
    std::snprintf(buf, sizeof buf, "got (%.3f, %.3f, %.3f) expected (%.3f, %.3f, %.3f)", a.r, a.g, a.b, e.r, e.g, e.b);
    return ::testing::AssertionFailure() << buf;
}

}  // namespace ok::test
