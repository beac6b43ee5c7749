#pragma once
// Layout of a UI object in the 1080 x 1920 reference canvas (origin bottom-left, y up, like the
// world). The rectangle is anchored in the nearest ancestor's rectangle (the whole canvas when no
// ancestor has a RectTransform): anchors are fractions of it (0,0 bottom-left, 1,1 top-right); when
// both anchors coincide the rectangle has `size` and its pivot sits at the anchor + position;
// when they differ along an axis the rectangle spans them plus `size` along that axis (negative
// shrinks it, never below 0) — the usual anchored-rectangle rules.
#include "engine/Component.h"
#include "engine/Math.h"

namespace ok {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

class RectTransform : public CloneableComponent<RectTransform> {
public:
    static constexpr BuiltinSlot kBuiltinSlot = BuiltinSlot::RectTransform;
    using BuiltinType = RectTransform;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 position{};  // of the pivot, relative to the anchor point, canvas pixels
    Vec2 size{100.0f, 100.0f};

    // Fills the whole parent rectangle.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        position = {};
        size = {};
    }

    // The rectangle in canvas pixels, after the object's local scale about the pivot.
    Rect CanvasRect() const;
};

}  // namespace ok
