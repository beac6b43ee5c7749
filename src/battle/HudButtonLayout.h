#pragma once
// Where the HUD's four corner buttons (fast forward, the world map, the cards, the settings)
// stand in a world. Their home is the two bottom corners, two in each; where a world's path or
// spots run through a corner, a few tidy arrangements (a button moving to the other column, or
// beside fast forward along the bottom, and each mirrored) are tried in turn, and the first that
// keeps every button clear of the path, the spots and the recipe is the world's. The special
// event's button then takes the first place clear of the field and of them: under the resource
// bar on the left, or on the right, or up one of the columns.
#include <array>

#include "engine/RectTransform.h"

namespace ok {

class Camera;
struct WorldLayout;

enum class HudButton { FastForward, WorldMap, Cards, Settings };
inline constexpr int kHudButtonCount = 4;

// What the field draws, in world units: the path's width and the spots' and the recipe's sizes.
struct FieldSizes {
    float pathWidth = 0.5f;
    float spotSize = 0.8f;
    float recipeSize = 0.8f;
    // As the scene templates draw them (these defaults where a template is missing).
    static FieldSizes FromTemplates();
};

struct HudButtonLayout {
    // Canvas rectangles (origin bottom-left, y up), by HudButton.
    std::array<Rect, kHudButtonCount> rects{};
    Rect event{};  // the special event's button
    int arrangement = 0;  // 0 is the home arrangement; odd ones are mirrored

    static constexpr float kMinClearance = 12.0f;  // canvas pixels between a button and the field

    const Rect& Of(HudButton button) const { return rects[static_cast<int>(button)]; }

    // The home arrangement: fast forward and the world map bottom left, the settings and the
    // cards bottom right.
    static HudButtonLayout Home();
    // The first arrangement whose buttons all keep kMinClearance from the field; the home one,
    // with a warning logged, when none does.
    static HudButtonLayout For(const WorldLayout& world, const Camera& camera, const FieldSizes& sizes);
    // The least distance, in canvas pixels, between a rectangle and the edge of the path, a
    // spot or the recipe; negative where it covers one.
    static float Clearance(const Rect& rect, const WorldLayout& world, const Camera& camera, const FieldSizes& sizes);
};

}  // namespace ok
