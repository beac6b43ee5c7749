#pragma once
// A hidden 540 x 960 window on the offscreen driver (set by CTest), a fresh engine and an empty
// scene per test. Pixels are read back from the rendered picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "frontend/sdl/Frontend.h"

namespace ok::test {

class FrontendFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Renders the active scene once.
    void RenderFrame();
    Color PixelAtWorld(Vec2 world);
    Color PixelAtCanvas(Vec2 canvas);
    // Reads the picture once per rendered frame.
    Color PixelAt(int x, int y);

    // A world object with a sprite of an id without art of its own (a plain rounded tile).
    GameObject& Block(std::string name, Vec3 position, Color color, Vec2 size = {1.0f, 1.0f}, int order = 0);

    Scene& scene() { return *scene_; }

    SdlFrontend frontend_;
    Scene* scene_ = nullptr;
    bool opened_ = false;
    std::vector<uint8_t> picture_;
    int pictureW_ = 0, pictureH_ = 0;
    bool pictureRead_ = false;
};

// Colours within a tolerance (anti-aliasing and 8-bit rounding).
::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.03f);

}  // namespace ok::test
