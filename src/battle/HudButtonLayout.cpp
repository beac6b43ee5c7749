#include "battle/HudButtonLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "battle/WorldLayout.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/TemplateLibrary.h"
#include "platform/Log.h"

namespace ok {
namespace {

constexpr float kEdge = 20.0f;  // from the screen's sides and bottom
constexpr float kHeight = 100.0f;
constexpr float kPitch = 110.0f;
constexpr float kGap = 12.0f;  // between fast forward and a button beside it
// Fast forward is wider for its ">> OFF".
constexpr float kFastForwardWidth = 220.0f;
constexpr float kWidth = 190.0f;
constexpr float kEventWidth = 150.0f;
constexpr float kEventHeight = 110.0f;
// The event button's top under the resource bar, below the next reward's icon, which stands on
// the side away from the portal.
constexpr float kEventTop = 255.0f;

// A place in one of the two bottom corners: a column (counted in rows from the bottom) or the
// bottom row beside the corner's fast forward.
struct Slot {
    bool right = false;
    int row = 0;
    bool beside = false;
};

// By HudButton: fast forward, the world map, the cards, the settings.
using Arrangement = std::array<Slot, kHudButtonCount>;
constexpr Arrangement kArrangements[] = {
    // Home: two in each corner.
    {{{false, 0}, {false, 1}, {true, 1}, {true, 0}}},
    // The world map climbs over the cards.
    {{{false, 0}, {true, 2}, {true, 1}, {true, 0}}},
    // The cards climb over the world map.
    {{{false, 0}, {false, 1}, {false, 2}, {true, 0}}},
    // The settings beside fast forward, the cards over the world map.
    {{{false, 0}, {false, 1}, {false, 2}, {false, 0, true}}},
    // All four up one side.
    {{{false, 0}, {false, 1}, {false, 2}, {false, 3}}},
};
constexpr int kArrangementCount = static_cast<int>(std::size(kArrangements)) * 2;

Rect Place(Slot slot, HudButton button, bool mirrored) {
    const float width = button == HudButton::FastForward ? kFastForwardWidth : kWidth;
    Rect r{kEdge, kEdge + kPitch * static_cast<float>(slot.row), width, kHeight};
    if (slot.beside) r.x = kEdge + kFastForwardWidth + kGap;
    if (slot.right != mirrored) r.x = kCanvasWidth - r.x - width;
    return r;
}

HudButtonLayout Arranged(int index) {
    HudButtonLayout layout;
    layout.arrangement = index;
    const Arrangement& slots = kArrangements[index / 2];
    for (int b = 0; b < kHudButtonCount; ++b) layout.rects[b] = Place(slots[b], static_cast<HudButton>(b), index % 2 == 1);
    return layout;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Under the resource bar on the left, then on the right, then up the left and the right columns.
std::vector<Rect> EventPlaces() {
    std::vector<Rect> places = {
        {kEdge, kCanvasHeight - kEventTop - kEventHeight, kEventWidth, kEventHeight},
        {kCanvasWidth - kEdge - kEventWidth, kCanvasHeight - kEventTop - kEventHeight, kEventWidth, kEventHeight},
    };
    for (const bool right : {false, true}) {
        for (int row = 0; row < 5; ++row) {
            const float x = right ? kCanvasWidth - kEdge - kEventWidth : kEdge;
            places.push_back({x, kEdge + kPitch * static_cast<float>(row), kEventWidth, kHeight});
        }
    }
    return places;
}

float PointToRect(Vec2 p, const Rect& r) {
    const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
    const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
    return std::hypot(dx, dy);
}

float PointToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = ab.x * ab.x + ab.y * ab.y;
    const float t = length2 > 0.0f ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).Length();
}

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    return Cross(a, b, c) * Cross(a, b, d) <= 0.0f && Cross(c, d, a) * Cross(c, d, b) <= 0.0f;
}

float SegmentToRect(Vec2 a, Vec2 b, const Rect& r) {
    const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    if (r.Contains(a) || r.Contains(b)) return 0.0f;
    float best = std::min(PointToRect(a, r), PointToRect(b, r));
    for (int i = 0; i < 4; ++i) {
        if (SegmentsCross(a, b, corners[i], corners[(i + 1) % 4])) return 0.0f;
        best = std::min(best, PointToSegment(corners[i], a, b));
    }
    return best;
}

float TemplateSpriteHeight(std::string_view name, float fallback) {
    const GameObject* prefab = TemplateLibrary::Get().Find(name);
    const Sprite* sprite = prefab != nullptr ? prefab->GetComponent<Sprite>() : nullptr;
    return sprite != nullptr ? sprite->size.y : fallback;
}

}  // namespace

FieldSizes FieldSizes::FromTemplates() {
    const FieldSizes defaults;
    return {TemplateSpriteHeight("PathSegment", defaults.pathWidth), TemplateSpriteHeight("TowerSpot", defaults.spotSize),
            TemplateSpriteHeight("Recipe", defaults.recipeSize)};
}

HudButtonLayout HudButtonLayout::Home() {
    HudButtonLayout layout = Arranged(0);
    layout.event = EventPlaces().front();
    return layout;
}

HudButtonLayout HudButtonLayout::For(const WorldLayout& world, const Camera& camera, const FieldSizes& sizes) {
    const auto clear = [&](const Rect& r) { return Clearance(r, world, camera, sizes) >= kMinClearance; };
    HudButtonLayout layout = Home();
    int i = 0;
    for (; i < kArrangementCount; ++i) {
        const HudButtonLayout arranged = Arranged(i);
        if (std::all_of(arranged.rects.begin(), arranged.rects.end(), clear)) {
            layout = arranged;
            break;
        }
    }
    if (i == kArrangementCount) Log::Warning("The HUD's buttons cover the field of " + world.name + " wherever they stand");
    for (const Rect& place : EventPlaces()) {
        const bool free = std::none_of(layout.rects.begin(), layout.rects.end(), [&](const Rect& r) { return Overlap(r, place); });
        if (free && clear(place)) {
            layout.event = place;
            return layout;
        }
    }
    Log::Warning("The special event's button covers the field of " + world.name + " wherever it stands");
    return layout;
}

float HudButtonLayout::Clearance(const Rect& rect, const WorldLayout& world, const Camera& camera, const FieldSizes& sizes) {
    // World units to canvas pixels: the canvas spans the camera's fitted height.
    const float scale = kCanvasHeight / (Camera::kHalfHeight * 2.0f);
    float clearance = std::numeric_limits<float>::max();
    for (std::size_t i = 1; i < world.path.size(); ++i) {
        const float d = SegmentToRect(camera.WorldToCanvas(world.path[i - 1]), camera.WorldToCanvas(world.path[i]), rect);
        clearance = std::min(clearance, d - sizes.pathWidth * 0.5f * scale);
    }
    for (const TowerSpotLayout& spot : world.towerSpots) {
        clearance = std::min(clearance, PointToRect(camera.WorldToCanvas(spot.position), rect) - sizes.spotSize * 0.5f * scale);
    }
    return std::min(clearance, PointToRect(camera.WorldToCanvas(world.recipe), rect) - sizes.recipeSize * 0.5f * scale);
}

}  // namespace ok
