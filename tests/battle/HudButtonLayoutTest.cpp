// The HUD's corner buttons keep off every world's path, spots and recipe.
#include <gtest/gtest.h>

#include <string>

#include "battle/HudButtonLayout.h"
#include "battle/MainScene.h"
#include "battle/WorldLayout.h"
#include "engine/Camera.h"
#include "platform/Log.h"

namespace ok {
namespace {

Camera BattleCamera() {
    Camera camera;
    camera.SetPosition({0.0f, MainScene::kFieldLift});
    return camera;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Each shipped world finds an arrangement of its own, clear of its field and inside the screen,
// with no two buttons (the event's included) on top of each other; a world is free to take the
// home one.
TEST(HudButtonLayout, EveryShippedWorldKeepsItsFieldClear) {
    const Camera camera = BattleCamera();
    const FieldSizes sizes = FieldSizes::FromTemplates();
    const int expected[] = {0, 2, 6};  // the home one; the world map over the cards; the settings beside fast forward
    for (int world = 0; world < 3; ++world) {
        SCOPED_TRACE("world " + std::to_string(world));
        const auto layout = WorldLayout::Load(world);
        ASSERT_TRUE(layout);
        LogCapture log;
        const HudButtonLayout hud = HudButtonLayout::For(*layout, camera, sizes);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        EXPECT_EQ(hud.arrangement, expected[world]);
        for (int b = 0; b < kHudButtonCount; ++b) {
            const Rect& r = hud.rects[b];
            EXPECT_GE(HudButtonLayout::Clearance(r, *layout, camera, sizes), HudButtonLayout::kMinClearance) << "button " << b;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= kCanvasWidth && r.y + r.height <= kCanvasHeight);
            for (int other = b + 1; other < kHudButtonCount; ++other) EXPECT_FALSE(Overlap(r, hud.rects[other]));
            EXPECT_FALSE(Overlap(r, hud.event)) << "button " << b;
        }
        EXPECT_GE(HudButtonLayout::Clearance(hud.event, *layout, camera, sizes), HudButtonLayout::kMinClearance);
    }
}

// A path into a corner sends every button to the other one; a path down the middle leaves them
// at home; one along the whole bottom leaves nowhere, and the home arrangement stays with a
// warning.
TEST(HudButtonLayout, ThePathDecidesWhereTheButtonsGo) {
    const Camera camera = BattleCamera();
    enum class Where { Home, AllRight, AllLeft };
    struct Case {
        const char* name;
        std::vector<Vec2> path;
        Where where;
        bool warned;
    };
    // The canvas' bottom edge is world y -4.7 under the battle camera; its sides x -2.81 and 2.81.
    const Case cases[] = {
        {"down the middle", {{0.0f, 4.0f}, {0.0f, -4.3f}}, Where::Home, false},
        {"into the bottom-left corner", {{0.0f, 4.0f}, {-2.5f, -4.6f}}, Where::AllRight, false},
        {"into the bottom-right corner", {{0.0f, 4.0f}, {2.5f, -4.6f}}, Where::AllLeft, false},
        {"along the whole bottom", {{-2.8f, -4.3f}, {2.8f, -4.3f}}, Where::Home, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldLayout world;
        world.name = c.name;
        world.path = c.path;
        world.recipe = c.path.back();
        LogCapture log;
        const HudButtonLayout hud = HudButtonLayout::For(world, camera, FieldSizes{});
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1 : 0);
        if (c.where == Where::Home) {
            EXPECT_EQ(hud.arrangement, 0);
            continue;
        }
        for (const Rect& r : hud.rects) {
            EXPECT_EQ(r.Center().x > kCanvasWidth * 0.5f, c.where == Where::AllRight);
            EXPECT_GE(HudButtonLayout::Clearance(r, world, camera, FieldSizes{}), HudButtonLayout::kMinClearance);
        }
    }
}

}  // namespace
}  // namespace ok
