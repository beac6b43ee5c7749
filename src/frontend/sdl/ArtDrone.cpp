// The drone: a little delivery quadcopter with a cookie parcel, its tumble and crash, the
// indicator on the screen's edge, and the drone panel's advert television.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "frontend/sdl/SpriteArt.h"

namespace ok {

namespace {

using art::Alpha;
using art::Hex;
using art::Shade;

Vec2 Turned(Vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The craft in the unit box, turned by `tilt` radians about its centre.
void Craft(Painter& p, float time, float phase, float tilt, float rotorSpeed) {
    const auto at = [tilt](float x, float y) { return Turned({x, y}, tilt); };
    const Color hull = Hex(0xF26B5B);
    const Color trim = Hex(0xFFD166);
    const Color metal = Hex(0x5B6770);
    const float degrees = tilt * 180.0f / std::numbers::pi_v<float>;
    // Parcel on a string under the body.
    p.Line(at(0.0f, -0.05f), at(0.0f, -0.2f), 0.025f, Shade(metal, 1.2f));
    const Vec2 box[] = {at(-0.13f, -0.2f), at(0.13f, -0.2f), at(0.13f, -0.42f), at(-0.13f, -0.42f)};
    p.Polygon(box, 4, Hex(0xC8925A));
    p.Line(at(0.0f, -0.2f), at(0.0f, -0.42f), 0.04f, Hex(0xE8D5B0));
    p.Circle(at(0.0f, -0.31f), 0.035f, Hex(0x7A4B12));
    // Arms and rotors: blurred discs that squeeze as the blades turn.
    for (float side : {-1.0f, 1.0f}) {
        p.Line(at(0.0f, 0.08f), at(side * 0.36f, 0.2f), 0.05f, metal);
        p.Line(at(side * 0.36f, 0.2f), at(side * 0.36f, 0.27f), 0.035f, metal);
        const float spin = std::fabs(std::sin(time * rotorSpeed + phase + side));
        p.Ellipse(at(side * 0.36f, 0.29f), 0.06f + 0.14f * spin, 0.03f, Alpha(Hex(0xDDE6EA), 0.75f), degrees);
        p.Circle(at(side * 0.36f, 0.29f), 0.03f, Shade(metal, 0.8f));
    }
    // Body, window and running light.
    p.Ellipse(at(0.0f, 0.06f), 0.24f, 0.13f, Shade(hull, 0.75f), degrees);
    p.Ellipse(at(0.0f, 0.08f), 0.22f, 0.11f, hull, degrees);
    p.Ellipse(at(0.07f, 0.1f), 0.08f, 0.05f, Hex(0x9AD7F0), degrees);
    p.Ellipse(at(-0.1f, 0.13f), 0.07f, 0.025f, Alpha(Color::White(), 0.45f), degrees);
    const float blink = 0.5f + 0.5f * std::sin(time * 9.0f + phase);
    p.Circle(at(-0.17f, 0.04f), 0.03f, Alpha(trim, 0.5f + 0.5f * blink));
}

void Drone(const ArtContext& c) {
    Painter& p = c.P();
    if (c.state != "crash") {
        art::UnitBox box(c, {0.0f, 0.03f * std::sin(c.time * 3.0f + c.phase)});
        Craft(p, c.time, c.phase, 0.08f * std::sin(c.time * 1.7f + c.phase), 40.0f);
        return;
    }
    art::UnitBox box(c);
    // Tapped: it tumbles with smoke until it hits the ground, then bursts into a dusty puff.
    constexpr float ground = 0.9f;
    const float t = c.stateTime;
    if (t < ground) {
        for (int i = 0; i < 4; ++i) {
            const float age = std::fmod(t * 3.0f + static_cast<float>(i) * 0.25f, 1.0f);
            p.Circle({0.12f * std::sin(static_cast<float>(i) * 2.1f), 0.15f + age * 0.45f}, 0.06f + age * 0.1f,
                     Alpha(Hex(0x6E6E6E), 0.45f * (1.0f - age)));
        }
        Craft(p, c.time, c.phase, t * 7.0f, 12.0f);
        return;
    }
    const float k = std::clamp((t - ground) / 0.7f, 0.0f, 1.0f);
    const float fade = 1.0f - k;
    p.Ellipse({0.0f, -0.3f}, 0.2f + 0.35f * k, 0.06f + 0.06f * k, Alpha(Hex(0x8D6E63), 0.55f * fade));
    p.Star({0.0f, -0.12f}, 0.2f + 0.3f * k, 0.1f + 0.12f * k, 9, Alpha(Hex(0xFFB347), 0.9f * fade), 20.0f * k);
    p.Star({0.0f, -0.12f}, 0.1f + 0.18f * k, 0.05f + 0.08f * k, 7, Alpha(Hex(0xFFF3B0), fade));
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 1.05f + 0.4f;
        const Vec2 d{std::cos(a), std::sin(a) * 0.6f + 0.3f};
        p.Circle(d * (0.12f + 0.38f * k) + Vec2{0.0f, -0.12f}, 0.035f * fade + 0.01f, Alpha(Hex(0x5B6770), fade));
    }
}

// The edge tab that says a drone is about: the craft on a bubble, a pulsing mark beside it.
void Indicator(const ArtContext& c) {
    Painter& p = c.P();
    {
        art::UnitBox box(c);
        p.RoundRect(-0.5f, -0.42f, 0.5f, 0.42f, 0.2f, Alpha(Hex(0x3B2412), 0.35f));
        p.RoundRectGradient(-0.48f, -0.38f, 0.48f, 0.4f, 0.18f, Hex(0xFFF4DC), Hex(0xF2D9A8));
        const float pulse = 0.75f + 0.25f * std::sin(c.time * 6.0f);
        p.Circle({0.33f, 0.22f}, 0.11f * pulse, Hex(0xE74C3C));
        p.Rect(0.315f, 0.2f, 0.345f, 0.3f, Color::White());
        p.Circle({0.33f, 0.16f}, 0.016f, Color::White());
    }
    art::UnitBox craft(c, {-0.08f, 0.0f}, 0.75f);
    Craft(p, c.time, c.phase, 0.0f, 40.0f);
}

void AdvertTv(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color frame = c.Main(Hex(0xFFFFFF));
    p.Line({-0.12f, 0.34f}, {-0.26f, 0.5f}, 0.05f, frame);
    p.Line({0.12f, 0.34f}, {0.26f, 0.5f}, 0.05f, frame);
    p.RoundRect(-0.5f, -0.36f, 0.5f, 0.36f, 0.1f, frame);
    p.RoundRect(-0.42f, -0.28f, 0.42f, 0.28f, 0.06f, Hex(0x2E4057));
    p.Triangle({-0.1f, 0.15f}, {-0.1f, -0.15f}, {0.16f, 0.0f}, frame);
}

}  // namespace

void RegisterDroneArt(SpriteArt& art) {
    art.Register("fx/Drone", {&Drone, nullptr});
    art.Register("ui/DroneIndicator", {&Indicator, nullptr});
    art.Register("ui/AdvertTv", {&AdvertTv, nullptr, &StillPose});
}

}  // namespace ok
