// World pieces: the cookie-dough path, plates for tower spots, the oven-door portal and the
// recipe book the creatures are after.
#include <algorithm>
#include <cmath>

#include "frontend/sdl/SpriteArt.h"

namespace ok {

namespace {

using art::Alpha;
using art::Hex;
using art::Shade;

const Color kDough = Hex(0xE9C38A);
const Color kCrust = Hex(0xA8692F);
const Color kChocolate = Hex(0x4A2A17);

// Local box: x along the segment (length), y across it (width). The strip fills its box with
// round ends, so segments sized to overlap by a width at each joint meet in smooth corners.
void PathUnder(const ArtContext& c) {
    const float r = c.size.y * 0.5f, half = std::max(c.size.x * 0.5f - r, 0.0f);
    c.P().Capsule({-half, -r * 0.16f}, {half, -r * 0.16f}, r * 1.1f, Alpha(Hex(0x3B2412), 0.22f));
    c.P().Capsule({-half, 0}, {half, 0}, r * 1.08f, c.customColor ? Shade(c.color, 0.62f) : kCrust);
}

void PathDraw(const ArtContext& c) {
    const float r = c.size.y * 0.5f, half = std::max(c.size.x * 0.5f - r, 0.0f);
    Painter& p = c.P();
    const Color dough = c.Main(kDough);
    p.Capsule({-half, 0}, {half, 0}, r * 0.94f, dough);
    p.Capsule({-half, r * 0.3f}, {half, r * 0.3f}, r * 0.42f, Alpha(Shade(dough, 1.12f), 0.45f));
    // Chips scattered along the strip, stable per segment so they never flicker.
    const uint32_t seed = static_cast<uint32_t>(c.size.x * 1000.0f) * 31u + static_cast<uint32_t>(c.size.y * 1000.0f);
    const int chips = std::clamp(static_cast<int>(c.size.x / std::max(c.size.y * 0.45f, 0.01f)), 1, 64);
    for (int i = 0; i < chips; ++i) {
        const float t = (static_cast<float>(i) + 0.2f + 0.6f * art::Hash01(seed, static_cast<uint32_t>(i))) / static_cast<float>(chips);
        const float y = (art::Hash01(seed, 100u + static_cast<uint32_t>(i)) - 0.5f) * r * 1.1f;
        const float s = r * (0.11f + 0.07f * art::Hash01(seed, 200u + static_cast<uint32_t>(i)));
        const Vec2 at{-half + t * 2.0f * half, y};
        p.Ellipse(at, s * 1.15f, s, kChocolate, 30.0f * art::Hash01(seed, 300u + static_cast<uint32_t>(i)));
        p.Circle(at + Vec2{-s * 0.3f, s * 0.3f}, s * 0.3f, Alpha(Hex(0x8A5A3A), 0.9f));
    }
}

// A plate for a tower: dish, well and a faint plus that invites building.
void SpotDraw(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color plate = c.Main(Hex(0xF6EFE3));
    p.Ellipse({0.0f, -0.05f}, 0.5f, 0.46f, Alpha(Hex(0x3B2412), 0.25f));
    p.Circle({0, 0}, 0.48f, Shade(plate, 0.78f));
    p.Circle({0, 0.01f}, 0.45f, plate);
    p.Ring({0, 0.01f}, 0.4f, 0.025f, Hex(0x7FB3D5, 0.8f));
    p.Circle({0, 0}, 0.32f, Shade(plate, 0.93f));
    p.ArcBand({0, 0}, 0.38f, 0.035f, 100.0f, 170.0f, Alpha(Color::White(), 0.8f));
    const Color plus = Alpha(Hex(0xC9A27A), 0.75f);
    p.Capsule({-0.12f, 0}, {0.12f, 0}, 0.035f, plus);
    p.Capsule({0, -0.12f}, {0, 0.12f}, 0.035f, plus);
}

// An oven door that glows from the inside; the creatures come out of it.
void PortalDraw(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const float pulse = 0.5f + 0.5f * std::sin(c.time * 2.4f);
    const Color fire = c.Main(Hex(0xFF9A2E));
    p.RadialGradient({0, -0.05f}, 0.78f, 0.7f, Alpha(fire, 0.35f + 0.15f * pulse), Alpha(fire, 0.0f));
    const Color body = Hex(0x6E7380);
    p.RoundRect(-0.47f, -0.52f, 0.47f, 0.5f, 0.1f, Shade(body, 0.55f));
    p.RoundRectGradient(-0.44f, -0.48f, 0.44f, 0.47f, 0.08f, Shade(body, 1.25f), Shade(body, 0.85f));
    // Control strip with knobs.
    p.RoundRect(-0.4f, 0.3f, 0.4f, 0.43f, 0.04f, Shade(body, 0.7f));
    for (int i = 0; i < 3; ++i) {
        const float x = -0.24f + 0.24f * static_cast<float>(i);
        p.Circle({x, 0.365f}, 0.045f, Hex(0x2E2E33));
        p.Line({x, 0.365f}, {x + 0.025f, 0.395f}, 0.015f, Hex(0xE8E8E8));
    }
    // Window with the fire behind it.
    p.RoundRect(-0.36f, -0.38f, 0.36f, 0.22f, 0.07f, Hex(0x2A1A12));
    p.RadialGradient({0, -0.2f}, 0.36f, 0.3f, Hex(0xFFD35A, 0.95f), Alpha(Shade(fire, 0.85f), 0.35f + 0.2f * pulse));
    for (int i = 0; i < 5; ++i) {
        const float x = -0.24f + 0.12f * static_cast<float>(i);
        const float hgt = 0.14f + 0.06f * std::sin(c.time * 7.0f + static_cast<float>(i) * 1.7f);
        p.Triangle({x - 0.06f, -0.34f}, {x + 0.06f, -0.34f}, {x, -0.34f + hgt}, Hex(0xFFB347, 0.85f));
        p.Triangle({x - 0.03f, -0.34f}, {x + 0.03f, -0.34f}, {x, -0.34f + hgt * 0.6f}, Hex(0xFFF2B0, 0.9f));
    }
    p.RoundRect(-0.33f, 0.1f, 0.0f, 0.18f, 0.03f, Alpha(Color::White(), 0.18f));
    // Handle.
    p.Capsule({-0.3f, 0.26f}, {0.3f, 0.26f}, 0.03f, Hex(0xD9DCE3));
    p.Rect(-0.27f, 0.22f, -0.24f, 0.26f, Hex(0xB8BCC6));
    p.Rect(0.24f, 0.22f, 0.27f, 0.26f, Hex(0xB8BCC6));
}

// The secret recipe: a red book with a golden cookie on the cover, glowing softly.
void RecipeDraw(const ArtContext& c) {
    const float bob = 0.02f * std::sin(c.time * 1.8f);
    art::UnitBox box(c, {0.0f, bob});
    Painter& p = c.P();
    const float pulse = 0.5f + 0.5f * std::sin(c.time * 1.8f);
    const Color glow = c.Main(Hex(0xFFE08A));
    p.RadialGradient({0, 0}, 0.7f, 0.7f, Alpha(glow, 0.45f + 0.15f * pulse), Alpha(glow, 0.0f));
    p.Ellipse({0.02f, -0.42f}, 0.38f, 0.07f, Alpha(Hex(0x3B2412), 0.25f));
    const Color cover = Hex(0xC0392B);
    p.RoundRect(-0.36f, -0.4f, 0.4f, 0.4f, 0.06f, Hex(0xF8F0DC));  // pages
    for (int i = 1; i < 4; ++i) {
        const float x = 0.36f + 0.01f * static_cast<float>(i);
        p.Line({x, -0.36f}, {x, 0.36f}, 0.006f, Hex(0xCDBFA0));
    }
    p.RoundRect(-0.4f, -0.38f, 0.34f, 0.42f, 0.07f, Shade(cover, 0.75f));
    p.RoundRectGradient(-0.36f, -0.36f, 0.33f, 0.4f, 0.06f, Shade(cover, 1.12f), cover);
    p.Rect(-0.36f, -0.36f, -0.27f, 0.4f, Shade(cover, 0.8f));  // spine
    // Golden cookie emblem.
    p.Circle({0.03f, 0.04f}, 0.17f, Hex(0xB8860B));
    p.Circle({0.03f, 0.045f}, 0.15f, Hex(0xF4C542));
    const Vec2 chips[4] = {{-0.03f, 0.1f}, {0.09f, 0.07f}, {0.0f, -0.02f}, {0.08f, -0.04f}};
    for (Vec2 ch : chips) p.Circle(ch, 0.025f, Hex(0x7A4B12));
    p.Ring({0.03f, 0.04f}, 0.22f, 0.012f, Hex(0xF4C542, 0.8f));
    // Bookmark ribbon.
    p.Quad({0.18f, -0.36f}, {0.24f, -0.36f}, {0.24f, -0.5f}, {0.21f, -0.46f}, Hex(0xF4C542));
    p.Triangle({0.18f, -0.36f}, {0.21f, -0.46f}, {0.18f, -0.5f}, Hex(0xF4C542));
    p.Star({-0.2f, 0.3f}, 0.07f * (0.7f + 0.3f * pulse), 0.025f, 4, Alpha(Color::White(), 0.9f));
}

// A round joint between two path segments.
void NodeUnder(const ArtContext& c) {
    const float r = std::min(c.size.x, c.size.y) * 0.5f;
    c.P().Circle({0, -r * 0.16f}, r * 1.1f, Alpha(Hex(0x3B2412), 0.22f));
    c.P().Circle({0, 0}, r * 1.08f, c.customColor ? Shade(c.color, 0.62f) : kCrust);
}

void NodeDraw(const ArtContext& c) {
    const float r = std::min(c.size.x, c.size.y) * 0.5f;
    c.P().Circle({0, 0}, r * 0.94f, c.Main(kDough));
}

// A spot that opens later: a dimmer plate with a padlock.
void LockedSpotDraw(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color plate = c.Main(Hex(0xB8A48C));
    p.Circle({0, 0}, 0.46f, Shade(plate, 0.75f));
    p.Circle({0, 0.01f}, 0.43f, plate);
    p.Circle({0, 0}, 0.3f, Shade(plate, 0.92f));
    // A small padlock at the top, leaving the middle free for the unlock wave number.
    art::Padlock(p, {0, 0.2f}, 0.17f, Hex(0x8A7058));
}

}  // namespace

void RegisterWorldArt(SpriteArt& art) {
    art.Register("world/Path", {&PathDraw, &PathUnder, &StillPose, nullptr, 0.0f, 0, true});
    art.Register("world/Spot", {&SpotDraw, nullptr, &StillPose, nullptr, 0.0f, 0, true});
    art.Register("world/TowerSpot", {&SpotDraw, nullptr, &StillPose, nullptr, 0.0f, 0, true});
    art.Register("world/Portal", {&PortalDraw, nullptr});
    art.Register("world/PathNode", {&NodeDraw, &NodeUnder, &StillPose, nullptr, 0.0f, 0, true});
    art.Register("world/SpotLocked", {&LockedSpotDraw, nullptr, &StillPose, nullptr, 0.0f, 0, true});
    art.Register("world/Recipe", {&RecipeDraw, nullptr});
}

}  // namespace ok
