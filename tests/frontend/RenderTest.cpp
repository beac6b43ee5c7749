// What a rendered frame shows where: depth and order, hierarchy placement, hidden objects, UI
// on top, image fill, health bars.
#include <gtest/gtest.h>

#include "FrontendFixture.h"
#include "engine/HealthBar.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace ok::test {
namespace {

// Any two of these differ by at least 0.6 in two channels, far more than the loosest tolerance
// used below (0.25), so one cannot pass for another.
const Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
const Color kBlue{0.1f, 0.2f, 0.9f, 1.0f};
const Color kGreen{0.1f, 0.8f, 0.2f, 1.0f};

using RenderTest = FrontendFixture;

// The camera shows 10 units of height, so 960 / 10 = 96 pixels a unit, and half the width is 270 /
// 96 = 2.8125 units. World y points up and picture y down, so y = 5 lands on row 0.
TEST_F(RenderTest, PictureFillsThePortraitWindowAndMapsTheCameraArea) {
    RenderFrame();
    const Viewport& view = frontend_.GetViewport();
    EXPECT_EQ(view.Picture(), (PixelRect{0, 0, 540, 960}));
    EXPECT_FLOAT_EQ(view.PixelsPerWorldUnit(), 96.0f);
    const Vec2 centre = view.WorldToPicture().Apply({0, 0});
    EXPECT_FLOAT_EQ(centre.x, 270.0f);
    EXPECT_FLOAT_EQ(centre.y, 480.0f);
    const Vec2 top = view.WorldToPicture().Apply({-2.8125f, 5.0f});
    EXPECT_NEAR(top.x, 0.0f, 1e-3);
    EXPECT_NEAR(top.y, 0.0f, 1e-3);
    // The canvas origin is its bottom-left corner, like the tap mapping.
    const Vec2 canvasOrigin = view.CanvasToPicture().Apply({0, 0});
    EXPECT_NEAR(canvasOrigin.y, 960.0f, 1e-3);
}

// The tile reaches 0.4 units from its centre, up to y = 2.4, so the probe at 2.6 is just outside.
// The one at x = -1 would catch a mirrored picture. The wider tolerance makes the negative checks
// stricter, since the colour has to be clearly different.
TEST_F(RenderTest, SpriteColourAppearsAtItsWorldPosition) {
    Block("Red", {1.0f, 2.0f, 0.0f}, kRed, {0.8f, 0.8f});
    RenderFrame();
    EXPECT_TRUE(Near(PixelAtWorld({1.0f, 2.0f}), kRed));
    // Outside its box the background shows.
    EXPECT_FALSE(Near(PixelAtWorld({1.0f, 2.6f}), kRed, 0.2f));
    EXPECT_FALSE(Near(PixelAtWorld({-1.0f, 2.0f}), kRed, 0.2f));
}

// Two overlapping tiles, the first created before the second; firstOnTop says which colour must
// show.
struct StackCase {
    const char* name;
    float firstZ;
    int firstOrder;
    float secondZ;
    int secondOrder;
    bool firstOnTop;
};

class StackingTest : public FrontendFixture, public ::testing::WithParamInterface<StackCase> {};

// Both tiles share one centre, so a single pixel tells which was drawn last. Depth is compared
// before order: with z 2 and order 5 against z 1 and order 0, the second still wins.
TEST_P(StackingTest, NearerDepthThenHigherOrderDrawsOnTop) {
    const StackCase& c = GetParam();
    Block("First", {0, 0, c.firstZ}, kRed, {1, 1}, c.firstOrder);
    Block("Second", {0, 0, c.secondZ}, kBlue, {1, 1}, c.secondOrder);
    RenderFrame();
    EXPECT_TRUE(Near(PixelAtWorld({0, 0}), c.firstOnTop ? kRed : kBlue)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, StackingTest,
                         ::testing::Values(StackCase{"smaller z is nearer", -1.0f, 0, 0.0f, 0, true},
                                           StackCase{"larger z is farther", 2.0f, 5, 1.0f, 0, false},
                                           StackCase{"same z, higher order wins", 0.0f, 3, 0.0f, 1, true},
                                           StackCase{"same z, lower order loses", 0.0f, -2, 0.0f, 0, false},
                                           StackCase{"full tie: later in the hierarchy", 0.0f, 0, 0.0f, 0, false}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "same z, higher order wins" becomes
                             // "same_z__higher_order_wins". The names must stay unique after this
                             // change.
                             for (char& ch : n) {
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return n;
                         });

// Checks that a child's place and size go through its parent's transform, and that an inactive
// parent or a disabled sprite draws nothing.
TEST_F(RenderTest, ChildrenFollowParentRotationScaleAndHiddenObjectsDoNotDraw) {
    GameObject& parent = scene().CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({-1.0f, -1.0f, 0.0f});
    parent.GetTransform().SetLocalRotation(90.0f);
    parent.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    GameObject& child = parent.CreateChild("Child");
    child.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto& s = child.AddComponent<Sprite>();
    s.id = "test/Block";
    s.color = kGreen;
    // Half the tile is 0.15 units unscaled and 0.3 once doubled, so the probe 0.22 from its centre
    // is green only if the parent's scale reaches the size too.
    s.size = {0.3f, 0.3f};

    GameObject& hiddenParent = scene().CreateObject("HiddenParent");
    // Only the parent is switched off; the child is left as created, so it must be hidden through
    // its parent.
    hiddenParent.SetActive(false);
    GameObject& hiddenChild = hiddenParent.CreateChild("HiddenChild");
    auto& hs = hiddenChild.AddComponent<Sprite>();
    hs.id = "test/Block";
    hs.color = kRed;
    GameObject& disabled = Block("Disabled", {1.5f, -3.0f, 0.0f}, kBlue);
    // Here the object stays active and just its sprite component is off.
    disabled.GetComponent<Sprite>()->SetEnabled(false);

    RenderFrame();
    // (1,0) rotated a quarter turn and doubled lands two units above the parent.
    EXPECT_TRUE(Near(PixelAtWorld({-1.0f, 1.0f}), kGreen));
    // The child's box is scaled with its parent: 0.6 units wide.
    EXPECT_TRUE(Near(PixelAtWorld({-1.0f + 0.22f, 1.0f}), kGreen, 0.08f));
    EXPECT_FALSE(Near(PixelAtWorld({0.0f, 0.0f}), kRed, 0.2f));
    EXPECT_FALSE(Near(PixelAtWorld({1.5f, -3.0f}), kBlue, 0.2f));
}

// The flash colour is not set, so a full flash must fall back to white.
TEST_F(RenderTest, FlashMaterialTurnsTheSpriteWhite) {
    GameObject& o = Block("Flashing", {0, 0, 0}, kRed);
    o.AddComponent<Material>().SetFloat("_FlashAmount", 1.0f);
    RenderFrame();
    EXPECT_TRUE(Near(PixelAtWorld({0, 0}), Color::White()));
}

// The rectangle spans canvas x 100 to 500 and y 200 to 500; half filled from the left, it ends at
// x = 300. The probes at x 150 and 280 are therefore blue, while x = 400 and y = 550 show the
// world behind. The red tile has a near depth and a high order, which still must not lift it over
// the UI.
TEST_F(RenderTest, UiImageDrawsOverTheWorldInCanvasPlacementAndFillsFromTheLeft) {
    Block("UnderTheUi", {0, 0, -5.0f}, kRed, {5.0f, 9.0f}, 100);
    GameObject& panel = scene().CreateObject("Panel");
    auto& rt = panel.AddComponent<RectTransform>();
    // With both anchors on one point the rectangle does not stretch with its parent, so size is
    // its full size.
    rt.anchorMin = rt.anchorMax = {0.0f, 0.0f};
    rt.pivot = {0.0f, 0.0f};
    rt.position = {100.0f, 200.0f};  // bottom-left corner, canvas pixels from the bottom-left
    rt.size = {400.0f, 300.0f};
    auto& image = panel.AddComponent<Image>();
    image.spriteId = "ui/Rect";
    image.color = kBlue;
    image.fillAmount = 0.5f;
    RenderFrame();
    EXPECT_TRUE(Near(PixelAtCanvas({150.0f, 350.0f}), kBlue));
    EXPECT_TRUE(Near(PixelAtCanvas({280.0f, 480.0f}), kBlue));
    // Past the filled half, and outside the rectangle, the world shows.
    EXPECT_TRUE(Near(PixelAtCanvas({400.0f, 350.0f}), kRed));
    EXPECT_TRUE(Near(PixelAtCanvas({150.0f, 550.0f}), kRed));
}

TEST_F(RenderTest, HealthBarShowsItsValueAboveTheObject) {
    GameObject& enemy = scene().CreateObject("Enemy");
    enemy.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    auto& bar = enemy.AddComponent<HealthBar>();
    bar.offset = {0.0f, 1.0f};
    bar.width = 2.0f;
    bar.color = kGreen;
    bar.SetValue(0.25f);
    RenderFrame();
    EXPECT_TRUE(Near(PixelAtWorld({-0.9f, 1.0f}), kGreen, 0.1f));
    EXPECT_FALSE(Near(PixelAtWorld({0.5f, 1.0f}), kGreen, 0.25f));
    bar.SetValue(1.0f);
    RenderFrame();
    EXPECT_TRUE(Near(PixelAtWorld({0.5f, 1.0f}), kGreen, 0.1f));
}

}  // namespace
}  // namespace ok::test
