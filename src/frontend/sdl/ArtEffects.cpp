// Effects (coins, shockwaves, hits, range circles) and the interface's panels and buttons.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frontend/sdl/SpriteArt.h"

namespace ok {

namespace {

using art::Alpha;
using art::Hex;
using art::Shade;

// A spinning cookie coin: the width squeezes with time. Each world bakes its own.
struct CoinLook {
    // Colours are packed 0xRRGGBB values for Hex. The dough also goes through c.Main and so takes
    // the sprite's tint; the chip and topping colours are used as given.
    uint32_t dough, chip;
    // Since 0 switches the topping off, pure black can't be asked for as a topping.
    uint32_t topping;  // 0: none
};

void CoinOf(const ArtContext& c, const CoinLook& look) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const float spin = std::fabs(std::cos(c.time * 5.0f + c.phase));
    const float w = 0.15f + 0.35f * spin;
    const Color dough = c.Main(Hex(look.dough));
    p.Ellipse({0, 0}, w, 0.5f, Shade(dough, 0.7f));
    p.Ellipse({0, 0}, w * 0.85f, 0.43f, dough);
    if (look.topping != 0) p.Ellipse({0, 0.04f}, w * 0.62f, 0.3f, Hex(look.topping));
    p.Ellipse({-w * 0.25f, 0.15f}, w * 0.18f, 0.09f, Hex(look.chip));
    p.Ellipse({w * 0.3f, -0.1f}, w * 0.16f, 0.08f, Hex(look.chip));
    p.Ellipse({w * 0.05f, -0.28f}, w * 0.12f, 0.06f, Hex(look.chip));
    p.Ellipse({-w * 0.3f, 0.18f}, w * 0.3f, 0.18f, Alpha(Color::White(), 0.35f));
}

// The Kitchen: golden with chocolate chips.
void Coin(const ArtContext& c) { CoinOf(c, {0xF4C542, 0x7A4B12, 0}); }
// Snack Station: pink icing with sprinkles.
void CoinSnackStation(const ArtContext& c) { CoinOf(c, {0xE9B36A, 0x4FC3F7, 0xF48FB1}); }
// Jurassic Jungle: a leaf-green cookie with seeds.
void CoinJurassicJungle(const ArtContext& c) { CoinOf(c, {0x9CCC65, 0x5D4037, 0x7CB342}); }

// Reads neither time nor phase, so it draws one fixed picture; any growth has to come from the
// sprite's size.
void Shockwave(const ArtContext& c) {
    art::UnitBox box(c);
    const Color col = c.Main(Hex(0xFDFEFE));
    c.P().Circle({0, 0}, 0.48f, Alpha(col, 0.12f));
    c.P().Ring({0, 0}, 0.46f, 0.06f, Alpha(col, 0.85f));
}

// The star takes its angle from phase and not from time, so a hit keeps still while hits with
// different phases are turned differently.
void Hit(const ArtContext& c) {
    art::UnitBox box(c);
    const Color col = c.Main(Hex(0xFFF3B0));
    c.P().Star({0, 0}, 0.5f, 0.2f, 8, Alpha(col, 0.9f), c.phase * 40.0f);
    c.P().Circle({0, 0}, 0.16f, Color::White());
}

void Glow(const ArtContext& c) {
    art::UnitBox box(c);
    const Color col = c.Main(Hex(0xFFE08A));
    c.P().RadialGradient({0, 0}, 0.5f, 0.5f, Alpha(col, 0.7f), Alpha(col, 0.0f));
}

// The three lobes are see-through and overlap, so the middle of the puff comes out denser than its
// edge.
void Puff(const ArtContext& c) {
    art::UnitBox box(c);
    const Color col = c.Main(Hex(0xF2F3F4));
    Painter& p = c.P();
    p.Circle({-0.18f, -0.05f}, 0.26f, Alpha(col, 0.8f));
    p.Circle({0.18f, -0.02f}, 0.28f, Alpha(col, 0.8f));
    p.Circle({0.0f, 0.16f}, 0.3f, Alpha(col, 0.85f));
}

void Range(const ArtContext& c) {
    art::UnitBox box(c);
    // Read on light tables and dark stations alike: a tinted disc, a dark rim and, over it, a
    // ring of light dashes (which show the circle's slow turn).
    Painter& p = c.P();
    // The sprite's tint reaches the dashes alone; the disc and the dark rim have fixed colours.
    const Color col = c.Main(Hex(0xFDFEFE));
    p.Circle({0, 0}, 0.5f, Alpha(Hex(0x2F6FD0), 0.2f));
    p.Ring({0, 0}, 0.488f, 0.03f, Alpha(Hex(0x1B2A4A), 0.6f));
    // 16 steps of 22.5 degrees close the circle. Each dash covers 13 degrees and leaves a gap of
    // 9.5, the last one running from 337.5 to 350.5. A new count needs a new step, or the dashes
    // no longer spread evenly.
    for (int i = 0; i < 16; ++i) {
        const float start = static_cast<float>(i) * 22.5f;
        p.ArcBand({0, 0}, 0.488f, 0.016f, start, start + 13.0f, Alpha(col, 0.95f));
    }
}

// Works in the sprite's real size, not in the unit box, so that corners and rim can be derived
// from the sides.
void Panel(const ArtContext& c) {
    const float w = c.size.x * 0.5f, h = c.size.y * 0.5f;
    // The corner is 8% of the longer half-side, capped by both half-sides so it can't outgrow a
    // thin panel. A 10 x 4 panel gets min(5, 2, 0.401) = 0.401; a 100 x 2 one would get 4.001 and
    // is held at 1.
    const float r = std::min({w, h, std::max(w, h) * 0.08f + 0.001f});
    const float rim = std::max(std::min(w, h) * 0.03f, 0.0f);
    Painter& p = c.P();
    const Color face = c.Main(Hex(0xFFF4E0));
    // The shadow goes first and is shifted down by one and a half rims, so it sticks out below the
    // sprite's own box.
    p.RoundRect(-w, -h - rim * 1.5f, w, h - rim * 1.5f, r, Alpha(Hex(0x3B2412), 0.25f));
    p.RoundRect(-w, -h, w, h, r, Hex(0x8B5A2B));
    // The face is inset by the rim and its corner radius is reduced by the same amount, which
    // keeps the brown border equally thick round the corners.
    p.RoundRectGradient(-w + rim, -h + rim, w - rim, h - rim, std::max(r - rim, 0.0f), Shade(face, 1.05f), Shade(face, 0.94f));
}

void ButtonArt(const ArtContext& c) {
    const float w = c.size.x * 0.5f, h = c.size.y * 0.5f;
    const float r = std::min(w, h) * 0.45f;
    const float lip = h * 0.16f;
    Painter& p = c.P();
    const Color face = c.Main(Hex(0xF39C12));
    p.RoundRect(-w, -h, w, h, r, Shade(face, 0.6f));
    // The face starts one lip above the bottom, so the darker shape under it shows there as the
    // button's thickness. With h = 1 the lip is 0.16 and the face begins at y = -0.84.
    p.RoundRectGradient(-w, -h + lip, w, h, r, Shade(face, 1.2f), face);
    p.RoundRect(-w + r * 0.5f, h * 0.35f, w - r * 0.5f, h - lip * 0.6f, r * 0.4f, Alpha(Color::White(), 0.25f));
}

// The radius is the whole shorter half-side, which gives round ends: 1 for a 10 x 2 bar. A short
// fill of 0.5 x 2 gets 0.25, so the radius shrinks with it.
void Bar(const ArtContext& c) {
    const float w = c.size.x * 0.5f, h = c.size.y * 0.5f;
    c.P().RoundRect(-w, -h, w, h, std::min(w, h), c.Main(Hex(0x58D68D)));
}

// The lock on a tower kind not yet unlocked: a padlock in the box, in its colour.
void Lock(const ArtContext& c) {
    art::UnitBox box(c);
    art::Padlock(c.P(), {0, -0.12f}, 0.72f, c.Main(Hex(0xC8902E)));
}

// Uses c.color as it is, without a default from c.Main, and turns into an ellipse when the size
// isn't square.
void Disc(const ArtContext& c) {
    c.P().Ellipse({0, 0}, c.size.x * 0.5f, c.size.y * 0.5f, c.color);
}

void Plain(const ArtContext& c) {
    const float w = c.size.x * 0.5f, h = c.size.y * 0.5f;
    c.P().Rect(-w, -h, w, h, c.color);
}

// Soft contact shadow under creatures and towers.
void Shadow(const ArtContext& c) {
    const Color col = c.color;
    c.P().RadialGradient({0, 0}, c.size.x * 0.5f, c.size.y * 0.5f, Alpha(col, 1.0f), Alpha(col, 0.15f));
}

void Dizzy(const ArtContext& c) {
    art::UnitBox box(c);
    const Color col = c.Main(Hex(0xFFF36B));
    for (int i = 0; i < 3; ++i) {
        // 2.094 is a third of a full turn in radians, which spaces the three stars evenly. They go
        // round in about 1.57 seconds, on a path flatter than it is wide.
        const float a = c.time * 4.0f + static_cast<float>(i) * 2.094f;
        const Vec2 at{0.38f * std::cos(a), 0.3f * std::sin(a)};
        c.P().Star(at, 0.16f, 0.07f, 5, col, a * 30.0f);
    }
}

// A column of light (the alien's beam, the lift): bright core fading to the sides.
void Beam(const ArtContext& c) {
    art::UnitBox box(c);
    const Color col = c.Main(Hex(0xA6FFCF));
    // The factor stays between 0.7 and 1.0, so the beam shimmers about three times a second
    // without going out. The pool of light at its foot doesn't use it and stays steady.
    const float flicker = 0.85f + 0.15f * std::sin(c.time * 20.0f);
    c.P().Quad({-0.5f, -0.5f}, {0.5f, -0.5f}, {0.3f, 0.5f}, {-0.3f, 0.5f}, Alpha(col, 0.35f * flicker));
    c.P().Quad({-0.22f, -0.5f}, {0.22f, -0.5f}, {0.12f, 0.5f}, {-0.12f, 0.5f}, Alpha(col, 0.6f * flicker));
    c.P().Ellipse({0, -0.5f}, 0.5f, 0.06f, Alpha(col, 0.7f));
}

// The steam blaster's spray: a wedge opening along +x.
void Cone(const ArtContext& c) {
    art::UnitBox box(c);
    const Color col = c.Main(Color::White());
    Painter& p = c.P();
    for (int i = 0; i < 3; ++i) {
        // The wedges share their tip and end with half-widths 0.12, 0.18 and 0.24. The axis is
        // covered three times and the outer edge once, so the spray thins out sideways.
        const float spread = 0.12f + 0.06f * static_cast<float>(i);
        p.Triangle({0, 0}, {0.5f, -spread}, {0.5f, spread}, Alpha(col, 0.5f));
    }
}

void Cupcake(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    p.Quad({-0.32f, -0.05f}, {0.32f, -0.05f}, {0.22f, -0.45f}, {-0.22f, -0.45f}, Hex(0x5DADE2));
    // The pleats are spaced 0.13 apart at the bottom and 0.16 at the top, so they fan out with the
    // slanted sides of the case.
    for (int i = 0; i < 4; ++i) p.Line({-0.2f + 0.13f * static_cast<float>(i), -0.42f}, {-0.24f + 0.16f * static_cast<float>(i), -0.08f}, 0.03f, Hex(0x3498DB));
    const Color frosting = c.Main(Hex(0xFF8FA8));
    p.Ellipse({0, 0.02f}, 0.38f, 0.16f, frosting);
    p.Ellipse({0, 0.16f}, 0.28f, 0.14f, art::Shade(frosting, 1.1f));
    p.Ellipse({0, 0.28f}, 0.16f, 0.1f, art::Shade(frosting, 1.2f));
    p.Circle({0.02f, 0.4f}, 0.08f, Hex(0xE74C3C));
}

void RainbowCookie(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color bands[5] = {Hex(0xE74C3C), Hex(0xF39C12), Hex(0xF4D03F), Hex(0x58D68D), Hex(0x5DADE2)};
    p.Circle({0, 0}, 0.5f, Hex(0x8E44AD));
    // Discs go from large to small (0.45, 0.38, 0.31, 0.24, 0.17), so each leaves a ring of the
    // one before it. In the other order the largest would hide the rest.
    for (int i = 0; i < 5; ++i) p.Circle({0, 0}, 0.45f - 0.07f * static_cast<float>(i), bands[i]);
    p.Circle({-0.1f, 0.05f}, 0.05f, Hex(0x4A2A17));
    p.Circle({0.08f, -0.06f}, 0.04f, Hex(0x4A2A17));
    p.Ellipse({-0.18f, 0.2f}, 0.12f, 0.07f, Alpha(Color::White(), 0.5f), 30.0f);
}

void Bubble(const ArtContext& c) {
    art::UnitBox box(c);
    const Color col = c.Main(Hex(0x2BBDFA));
    const float pulse = 0.5f + 0.5f * std::sin(c.time * 4.0f + c.phase);
    c.P().Circle({0, 0}, 0.5f, Alpha(col, 0.25f + 0.1f * pulse));
    c.P().Ring({0, 0}, 0.48f, 0.04f, Alpha(art::Shade(col, 1.3f), 0.9f));
    c.P().Ellipse({-0.2f, 0.22f}, 0.1f, 0.05f, Alpha(Color::White(), 0.6f), 35.0f);
}

}  // namespace

// Several names share one drawing. Entries with StillPose and no loop length belong to drawings
// that don't read c.time, so check the entry when adding motion to one of them.
void RegisterEffectArt(SpriteArt& art) {
    // The loop is one full turn of cos(time * 5), about 1.257 seconds, and must follow the 5.0f in
    // CoinOf. As |cos| repeats twice in it, the 24 frames hold two squeezes.
    art.Register("fx/Coin", {&Coin, nullptr, &StillPose, nullptr, 6.2831853f / 5.0f, 24});
    art.Register("fx/CoinSnackStation", {&CoinSnackStation, nullptr, &StillPose, nullptr, 6.2831853f / 5.0f, 24});
    art.Register("fx/CoinJurassicJungle", {&CoinJurassicJungle, nullptr, &StillPose, nullptr, 6.2831853f / 5.0f, 24});
    art.Register("fx/Shockwave", {&Shockwave, nullptr});
    art.Register("fx/ScaleShockwave", {&Shockwave, nullptr});
    art.Register("fx/Hit", {&Hit, nullptr, &StillPose});
    art.Register("fx/Glow", {&Glow, nullptr, &StillPose});
    art.Register("fx/Puff", {&Puff, nullptr, &StillPose});
    art.Register("fx/Smoke", {&Puff, nullptr, &StillPose});
    art.Register("fx/Range", {&Range, nullptr});
    art.Register("fx/RangeCircle", {&Range, nullptr});
    art.Register("fx/Shadow", {&Shadow, nullptr, &StillPose});
    art.Register("tower/Plate", {&Shadow, nullptr, &StillPose});
    art.Register("fx/Dizzy", {&Dizzy, nullptr});
    art.Register("fx/BigBeam", {&Beam, nullptr});
    art.Register("fx/Lift", {&Beam, nullptr});
    art.Register("fx/Cone", {&Cone, nullptr});
    art.Register("fx/Cupcake", {&Cupcake, nullptr});
    art.Register("ui/Cupcake", {&Cupcake, nullptr});
    art.Register("fx/RainbowCookie", {&RainbowCookie, nullptr});
    art.Register("ui/RainbowCookie", {&RainbowCookie, nullptr});
    art.Register("fx/ForceField", {&Bubble, nullptr});
    art.Register("fx/MiniBossGlow", {&Glow, nullptr});
    art.Register("world/RangeCircle", {&Range, nullptr});
    art.Register("ui/Panel", {&Panel, nullptr, &StillPose});
    art.Register("ui/Popup", {&Panel, nullptr, &StillPose});
    art.Register("ui/Button", {&ButtonArt, nullptr, &StillPose});
    art.Register("ui/Bar", {&Bar, nullptr});
    art.Register("ui/Fill", {&Bar, nullptr});
    art.Register("ui/Circle", {&Disc, nullptr, &StillPose});
    art.Register("ui/Lock", {&Lock, nullptr, &StillPose});
    art.Register("ui/Rect", {&Plain, nullptr});
    art.Register("ui/White", {&Plain, nullptr});
    art.Register("ui/Blur", {&Plain, nullptr});
    art.Register("ui/Coin", {&Coin, nullptr});
    art.Register("ui/CoinSnackStation", {&CoinSnackStation, nullptr});
    art.Register("ui/CoinJurassicJungle", {&CoinJurassicJungle, nullptr});
    // Full-screen views drawn over the whole picture by ScreenEffects, not as sprites.
    art.Register("fx/VhsRewind", {});
    art.Register("fx/ScreenEdgeFlash", {});
}

}  // namespace ok
