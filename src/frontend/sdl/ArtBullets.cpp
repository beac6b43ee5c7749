// Projectiles: whatever the towers throw. Drawn small, so a few bold shapes each.
#include <algorithm>
#include <cmath>
#include <string>

#include "frontend/sdl/SpriteArt.h"

namespace ok {

namespace {

using art::Alpha;
using art::Hex;
using art::Shade;

// Like most drawings here, it paints a darker shape first and a smaller one over it, leaving a rim
// (0.06 wide here). Both shades come from the one colour Main returns, so they change together;
// the chips keep a fixed colour.
void Cookie(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color dough = c.Main(Hex(0xC98B3E));
    p.Circle({0, 0}, 0.5f, Shade(dough, 0.65f));
    p.Circle({0, 0}, 0.44f, dough);
    const Vec2 chips[4] = {{-0.18f, 0.14f}, {0.16f, 0.18f}, {0.02f, -0.2f}, {0.22f, -0.08f}};
    for (Vec2 ch : chips) p.Circle(ch, 0.09f, Hex(0x4A2A17));
}

void IceCream(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color scoop = c.Main(Hex(0xF8BBD0));
    p.Circle({0, 0}, 0.48f, Shade(scoop, 0.8f));
    p.Circle({0, 0.02f}, 0.44f, scoop);
    p.Circle({-0.15f, 0.18f}, 0.12f, Alpha(Color::White(), 0.6f));
    // These two drips reach past the scoop's edge but stay inside the 0.48 disc, so they break up
    // the dark rim without changing the outline.
    p.Circle({0.2f, -0.3f}, 0.1f, scoop);
    p.Circle({-0.1f, -0.36f}, 0.08f, scoop);
}

void RollingPin(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color wood = c.Main(Hex(0xDEB887));
    // One capsule makes both handles: the barrel is painted over its middle, so only the parts
    // beyond 0.32 on each side show.
    p.Capsule({-0.5f, 0}, {0.5f, 0}, 0.12f, Shade(wood, 0.7f));
    p.RoundRect(-0.32f, -0.22f, 0.32f, 0.22f, 0.12f, wood);
    p.RoundRect(-0.28f, 0.08f, 0.28f, 0.15f, 0.03f, Alpha(Color::White(), 0.4f));
}

void Goo(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color goo = c.Main(Hex(0x7CFC00));
    // The glow fades to the same colour at zero alpha, and its 0.6 radius carries it beyond the
    // body and past the half-width of the box.
    p.RadialGradient({0, 0}, 0.6f, 0.6f, Alpha(goo, 0.5f), Alpha(goo, 0.0f));
    p.Circle({0, 0}, 0.36f, Shade(goo, 0.7f));
    p.Circle({0, 0.02f}, 0.32f, goo);
    p.Circle({0.28f, -0.22f}, 0.1f, goo);
    p.Circle({-0.1f, 0.12f}, 0.08f, Alpha(Color::White(), 0.7f));
}

void Toast(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color crust = c.Main(Hex(0xB9770E));
    // A slab and two overlapping circles make the domed top; sharing one flat colour is what hides
    // the joins. The crumb repeats the three shapes smaller on top, so it must come after all the
    // crust pieces.
    p.RoundRect(-0.42f, -0.45f, 0.42f, 0.2f, 0.08f, crust);
    p.Circle({-0.2f, 0.2f}, 0.24f, crust);
    p.Circle({0.2f, 0.2f}, 0.24f, crust);
    p.RoundRect(-0.34f, -0.37f, 0.34f, 0.2f, 0.06f, Hex(0xF5CBA7));
    p.Circle({-0.18f, 0.2f}, 0.17f, Hex(0xF5CBA7));
    p.Circle({0.18f, 0.2f}, 0.17f, Hex(0xF5CBA7));
}

void Duck(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color yellow = c.Main(Hex(0xF7DC6F));
    p.Ellipse({-0.05f, -0.12f}, 0.42f, 0.3f, Shade(yellow, 0.85f));
    p.Ellipse({-0.05f, -0.1f}, 0.38f, 0.26f, yellow);
    p.Circle({0.18f, 0.2f}, 0.22f, yellow);
    // The beak starts inside the head circle, which ends at x = 0.4, so there is no gap, and its
    // tip at 0.52 makes the duck face right.
    p.Triangle({0.36f, 0.2f}, {0.36f, 0.1f}, {0.52f, 0.14f}, Hex(0xE67E22));
    p.Circle({0.22f, 0.26f}, 0.05f, Hex(0x1B2631));
    p.Ellipse({-0.12f, -0.06f}, 0.16f, 0.1f, Shade(yellow, 0.9f), -20.0f);
}

void Pan(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color metal = c.Main(Hex(0x34495E));
    // Drawn before the disc, which reaches x = 0.26 and so covers the handle's inner end. The disc
    // sits left of centre to leave room for the handle.
    p.Capsule({0.2f, 0}, {0.5f, 0}, 0.07f, Hex(0x6E2C00));
    p.Circle({-0.12f, 0}, 0.38f, Shade(metal, 0.7f));
    p.Circle({-0.12f, 0}, 0.32f, metal);
    p.ArcBand({-0.12f, 0}, 0.24f, 0.04f, 100.0f, 170.0f, Alpha(Color::White(), 0.4f));
}

void Pot(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color metal = c.Main(Hex(0xA6ACAF));
    // The handles end at 0.34, just inside the body's edge at 0.36, and go first so that the body
    // covers the joint.
    p.Capsule({-0.48f, 0.15f}, {-0.34f, 0.15f}, 0.06f, Shade(metal, 0.6f));
    p.Capsule({0.34f, 0.15f}, {0.48f, 0.15f}, 0.06f, Shade(metal, 0.6f));
    p.RoundRect(-0.36f, -0.38f, 0.36f, 0.28f, 0.1f, Shade(metal, 0.75f));
    p.RoundRect(-0.33f, -0.35f, 0.33f, 0.25f, 0.08f, metal);
    p.Ellipse({0, 0.28f}, 0.38f, 0.08f, Shade(metal, 1.2f));
    p.RoundRect(-0.25f, -0.25f, -0.18f, 0.15f, 0.03f, Alpha(Color::White(), 0.4f));
}

void Sink(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color steel = c.Main(Hex(0xBFC9CA));
    p.RoundRect(-0.48f, -0.35f, 0.48f, 0.25f, 0.08f, Shade(steel, 0.7f));
    p.RoundRect(-0.44f, -0.31f, 0.44f, 0.21f, 0.06f, steel);
    // A darker panel inside the lighter top reads as the sunken bowl; the tap comes later because
    // its foot, at y = 0.2, overlaps the steel.
    p.RoundRect(-0.34f, -0.24f, 0.34f, 0.12f, 0.06f, Shade(steel, 0.8f));
    p.Rect(-0.04f, 0.2f, 0.04f, 0.44f, Hex(0x85929E));
    p.Capsule({0.0f, 0.44f}, {0.18f, 0.44f}, 0.04f, Hex(0x85929E));
    p.Circle({0, -0.06f}, 0.04f, Hex(0x2C3E50));
}

void Flour(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color sack = c.Main(Hex(0xF0E3CA));
    p.RoundRect(-0.36f, -0.45f, 0.36f, 0.26f, 0.14f, Shade(sack, 0.75f));
    p.RoundRect(-0.33f, -0.42f, 0.33f, 0.24f, 0.12f, sack);
    p.Triangle({-0.18f, 0.24f}, {0.18f, 0.24f}, {0.0f, 0.36f}, sack);
    p.Rect(-0.12f, 0.26f, 0.12f, 0.32f, Hex(0xA04000));
    // The sack's open end is an upside-down triangle whose point rests on the top of the tie at
    // 0.32. The tie itself is painted over the tapering neck, so the order neck, tie, open end
    // matters.
    p.Triangle({-0.2f, 0.44f}, {0.0f, 0.32f}, {0.2f, 0.44f}, sack);
    p.Star({0, -0.1f}, 0.14f, 0.06f, 5, Hex(0x5DADE2));
}

void Meteor(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    // Runs between 0 and 1 about four times a second and stretches the flame tips from x = -0.55
    // to -0.65.
    const float flicker = 0.5f + 0.5f * std::sin(c.time * 25.0f);
    p.RadialGradient({0, 0}, 0.6f, 0.6f, Hex(0xFF8C00, 0.6f), Hex(0xFF4500, 0.0f));
    // Three flames at y = -0.2, 0 and 0.2, each 0.28 high at the base, so neighbours overlap. They
    // trail to the left and are drawn before the rock, which hides most of their bases.
    for (int i = 0; i < 3; ++i) {
        const float y = -0.2f + 0.2f * static_cast<float>(i);
        p.Triangle({-0.1f, y + 0.14f}, {-0.1f, y - 0.14f}, {-0.55f - 0.1f * flicker, y}, Hex(0xFFB347, 0.7f));
    }
    const Color rock = c.Main(Hex(0x7E5109));
    p.Circle({0.05f, 0}, 0.34f, Shade(rock, 0.7f));
    p.Circle({0.05f, 0.02f}, 0.3f, rock);
    p.Circle({0.12f, 0.1f}, 0.07f, Shade(rock, 0.7f));
    p.Circle({-0.05f, -0.1f}, 0.05f, Shade(rock, 0.7f));
    p.ArcBand({0.05f, 0.02f}, 0.26f, 0.05f, 20.0f, 100.0f, Hex(0xFFD27F, 0.8f));
}

void Donut(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color icing = c.Main(Hex(0xF1948A));
    p.Ring({0, 0}, 0.32f, 0.34f, Hex(0xD68910));
    p.Ring({0, 0.02f}, 0.32f, 0.26f, icing);
    const Color sprinkles[3] = {Hex(0xF4D03F), Hex(0x5DADE2), Hex(0xFDFEFE)};
    for (int i = 0; i < 6; ++i) {
        // 1.047 is about a sixth of a turn in radians, so six sprinkles go once round the ring;
        // the 0.4 only rotates the whole set.
        const float a = static_cast<float>(i) * 1.047f + 0.4f;
        const Vec2 at{std::cos(a) * 0.32f, 0.02f + std::sin(a) * 0.32f};
        // Each sprinkle is 0.1 long and turned 1.2 radians from the outward direction, so it lies
        // aslant. Colours repeat every three, which gives opposite sprinkles the same one.
        p.Line(at, at + Vec2{std::cos(a + 1.2f), std::sin(a + 1.2f)} * 0.1f, 0.05f, sprinkles[i % 3]);
    }
}

// Measures from the real box size instead of a UnitBox, so the thickness and the round ends follow
// the box's shorter side.
void Sprinkle(const ArtContext& c) {
    const Color palette[5] = {Hex(0xF4D03F), Hex(0x5DADE2), Hex(0xEC7063), Hex(0x58D68D), Hex(0xFDFEFE)};
    // The colour hangs on phase alone, so it holds while phase does: 0.5 gives 3.5, cut to entry
    // 3. Phase must not be negative, since % keeps the sign and the index could fall before the
    // array.
    const Color col = c.customColor ? c.color : palette[static_cast<int>(c.phase * 7.0f) % 5];
    // Along the longer side of the box, as thick as the shorter one.
    const float w = c.size.x * 0.5f, h = c.size.y * 0.5f;
    // The ends are pulled in by the radius so the round caps stop at the box: half sides 20 and 6
    // give r = 6 and ends at -14 and 14. A square box gives a zero axis, leaving just a dot.
    const float r = std::min(w, h);
    const Vec2 axis = h >= w ? Vec2{0, h - r} : Vec2{w - r, 0};
    c.P().Capsule(-axis, axis, r, Shade(col, 0.75f));
    c.P().Capsule(-axis, axis, r * 0.7f, col);
}

void Syrup(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color syrup = c.Main(Hex(0xCA6F1E));
    p.Circle({0, -0.1f}, 0.34f, Shade(syrup, 0.8f));
    // The base corners at 0.3 lie inside the circle, which is about 0.33 wide to each side at that
    // height, so the two shapes join into one drop. The lighter pair below keeps the same fit.
    p.Triangle({-0.3f, -0.02f}, {0.3f, -0.02f}, {0.0f, 0.5f}, Shade(syrup, 0.8f));
    p.Circle({0, -0.1f}, 0.3f, syrup);
    p.Triangle({-0.25f, -0.02f}, {0.25f, -0.02f}, {0.0f, 0.42f}, syrup);
    p.Circle({-0.1f, -0.02f}, 0.07f, Alpha(Color::White(), 0.6f));
}

}  // namespace

// By the art id each kind's row names (bullets/BulletKinds.h), and the gatling's three looks.
void RegisterBulletArt(SpriteArt& art) {
    // Several ids may share a drawing; the Gatling and Sprinkle rows differ only through the
    // colour, size and phase in their context. A new id for an existing look needs just another
    // row.
    const std::pair<const char*, ArtFn> drawings[] = {
        {"bullet/Cookie", &Cookie},       {"bullet/IceCream", &IceCream}, {"bullet/RollingPin", &RollingPin},
        {"bullet/RadioactiveGoo", &Goo},  {"bullet/Toast", &Toast},       {"bullet/RubberDuck", &Duck},
        {"bullet/FryingPan", &Pan},       {"bullet/FlourSack", &Flour},   {"bullet/Pan01", &Pan},
        {"bullet/Pot00", &Pot},           {"bullet/Pot01", &Pot},         {"bullet/Sink", &Sink},
        {"bullet/Meteor00", &Meteor},     {"bullet/Meteor01", &Meteor},   {"bullet/Donut", &Donut},
        {"bullet/Gatling", &Sprinkle},    {"bullet/Sprinkle0", &Sprinkle}, {"bullet/Sprinkle1", &Sprinkle},
        {"bullet/Sprinkle2", &Sprinkle},  {"bullet/Maple", &Syrup},
    };
    for (const auto& [id, fn] : drawings) art.Register(id, {fn, nullptr});
}

}  // namespace ok
