// The pictures of rewards: chests, the world key, the milkshake ribbon, puzzle pieces and the
// attack button, as they show in the reward popup and on the progress bar's icon; and the parts
// of the daily reward tiles (background, turning burst, collected mark, badge).
#include <algorithm>
#include <cmath>

#include "frontend/sdl/SpriteArt.h"

namespace ok {

namespace {

using art::Alpha;
using art::Hex;
using art::Shade;

// Painted from back to front: ground shadow, box, lid, then the metal parts that cover the wood.
void Chest(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    // A wooden chest; the sprite's tint says which one (the lid's band and lock take it).
    const Color wood = Hex(0xA8662E);
    const Color band = c.Main(Hex(0xE0B040));
    p.Ellipse({0.0f, -0.44f}, 0.46f, 0.06f, Color(0.0f, 0.0f, 0.0f, 0.18f));
    p.RoundRectGradient(-0.44f, -0.42f, 0.44f, 0.08f, 0.06f, wood, Shade(wood, 0.75f));
    p.RoundRectGradient(-0.46f, 0.04f, 0.46f, 0.36f, 0.16f, Shade(wood, 1.15f), wood);
    for (float x : {-0.3f, 0.3f}) p.Rect(x - 0.05f, -0.42f, x + 0.05f, 0.36f, band);
    // Box and lid overlap between y = 0.04 and 0.08; this strip from 0.02 to 0.09 covers the seam.
    p.Rect(-0.46f, 0.02f, 0.46f, 0.09f, Shade(band, 0.8f));
    p.RoundRect(-0.09f, -0.12f, 0.09f, 0.12f, 0.03f, Shade(band, 1.1f));
    p.Circle({0.0f, 0.0f}, 0.035f, Hex(0x3B2412));
    p.Ellipse({-0.22f, 0.28f}, 0.14f, 0.04f, Alpha(Color::White(), 0.3f));
}

void WorldKey(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color gold = c.Main(Hex(0xF2C14E));
    const Color dark = Shade(gold, 0.65f);
    // Ring and shaft are drawn dark first and then narrower in gold on the same spot. On the
    // shaft, widths of 0.1 and 0.06 leave an edge of 0.02 on either side.
    p.Ring({-0.2f, 0.18f}, 0.2f, 0.09f, dark);
    p.Ring({-0.2f, 0.18f}, 0.19f, 0.06f, gold);
    p.Line({-0.06f, 0.04f}, {0.4f, -0.38f}, 0.1f, dark);
    p.Line({-0.06f, 0.04f}, {0.4f, -0.38f}, 0.06f, gold);
    // The two teeth start on the shaft's line and stand square to it, so moving the shaft means
    // moving them too.
    p.Line({0.22f, -0.22f}, {0.32f, -0.12f}, 0.07f, gold);
    p.Line({0.32f, -0.32f}, {0.42f, -0.22f}, 0.07f, gold);
    p.Star({-0.32f, 0.32f}, 0.08f, 0.03f, 4, Alpha(Color::White(), 0.8f));
}

void Ribbon(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    // A milkshake glass with a straw; the sprite's tint is the flavour of the world.
    const Color shake = c.Main(Hex(0xF7A8C8));
    const Vec2 glass[] = {{-0.28f, 0.22f}, {0.28f, 0.22f}, {0.18f, -0.42f}, {-0.18f, -0.42f}};
    p.Polygon(glass, 4, Alpha(Color::White(), 0.55f));
    // The same outline drawn in by a few hundredths, so a rim of glass stays visible round the
    // shake. Both arrays list their corners in order round the shape, and the 4 passed to Polygon
    // must match their length.
    const Vec2 fill[] = {{-0.25f, 0.16f}, {0.25f, 0.16f}, {0.17f, -0.38f}, {-0.17f, -0.38f}};
    p.Polygon(fill, 4, shake);
    p.Circle({-0.12f, 0.24f}, 0.14f, Color::White());
    p.Circle({0.1f, 0.26f}, 0.16f, Color::White());
    p.Circle({0.0f, 0.36f}, 0.12f, Color::White());
    p.Circle({0.02f, 0.47f}, 0.05f, Hex(0xD62839));
    p.Line({0.06f, 0.2f}, {0.26f, 0.5f}, 0.05f, Hex(0x2E86DE));
    p.Ellipse({-0.12f, -0.05f}, 0.04f, 0.16f, Alpha(Color::White(), 0.35f));
}

void Puzzle(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color piece = c.Main(Hex(0x5DADE2));
    const Color edge = Shade(piece, 0.7f);
    // The body sits off centre, from -0.34 to 0.3, to leave room for the knobs above and to the
    // right. They reach 0.36 + 0.13 = 0.49, just inside the box.
    p.RoundRect(-0.34f, -0.34f, 0.3f, 0.3f, 0.06f, edge);
    p.RoundRect(-0.31f, -0.31f, 0.27f, 0.27f, 0.05f, piece);
    p.Circle({-0.02f, 0.36f}, 0.13f, edge);
    p.Circle({-0.02f, 0.36f}, 0.1f, piece);
    p.Circle({0.36f, -0.02f}, 0.13f, edge);
    p.Circle({0.36f, -0.02f}, 0.1f, piece);
    p.Ellipse({-0.14f, 0.14f}, 0.1f, 0.05f, Alpha(Color::White(), 0.35f), 30.0f);
}

void AttackButton(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color red = c.Main(Hex(0xE74C3C));
    // The dark disc is larger and lower than the red one. At the bottom it shows from -0.5 to
    // -0.4, at the top it is covered (0.42 under 0.44), so the button looks raised.
    p.Circle({0.0f, -0.04f}, 0.46f, Shade(red, 0.6f));
    p.Circle({0.0f, 0.02f}, 0.42f, red);
    p.Star({0.0f, 0.02f}, 0.26f, 0.11f, 5, Hex(0xFFF3B0));
    p.Ellipse({-0.16f, 0.22f}, 0.14f, 0.06f, Alpha(Color::White(), 0.35f), 25.0f);
}

// The shop's daily advert: an old television with its antennae.
void Television(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color body = c.Main(Hex(0x8E5A34));
    // The antennae start at y = 0.3, below the cabinet's upper edge at 0.32, and are drawn first
    // so that it hides their ends.
    p.Line({-0.08f, 0.3f}, {-0.26f, 0.5f}, 0.04f, Shade(body, 0.6f));
    p.Line({0.08f, 0.3f}, {0.26f, 0.5f}, 0.04f, Shade(body, 0.6f));
    p.RoundRectGradient(-0.46f, -0.36f, 0.46f, 0.32f, 0.1f, Shade(body, 1.15f), body);
    // The screen goes through c.Main as well, with its own default, so a tint on the sprite
    // reaches both cabinet and picture.
    p.RoundRect(-0.38f, -0.28f, 0.2f, 0.24f, 0.08f, c.Main(Hex(0x5DADE2)));
    p.Ellipse({-0.2f, 0.1f}, 0.1f, 0.05f, Alpha(Color::White(), 0.45f), 20.0f);
    for (float y : {0.1f, -0.1f}) p.Circle({0.32f, y}, 0.05f, Shade(body, 0.55f));
    for (float x : {-0.3f, 0.3f}) p.Rect(x - 0.04f, -0.44f, x + 0.04f, -0.36f, Shade(body, 0.6f));
}

void RewardTile(const ArtContext& c) {
    // A soft card in the tile's colour (green today, grey ahead), with a lighter top.
    const float w = c.size.x * 0.5f, h = c.size.y * 0.5f;
    // Sizes follow the shorter half-side, so corners and rim look alike on wide and square tiles.
    // A 2 x 2 tile gets r = 0.18 and rim = 0.05, which leaves the face a radius of 0.13 and the
    // gloss one of 0.08.
    const float r = std::min(w, h) * 0.18f;
    const float rim = std::min(w, h) * 0.05f;
    Painter& p = c.P();
    const Color face = c.Main(Hex(0x73CC61));
    // Pushed down by one rim, so this shadow reaches below the tile's own box.
    p.RoundRect(-w, -h - rim, w, h - rim, r, Alpha(Hex(0x3B2412), 0.22f));
    p.RoundRect(-w, -h, w, h, r, Shade(face, 0.7f));
    p.RoundRectGradient(-w + rim, -h + rim, w - rim, h - rim, std::max(r - rim, 0.0f), Shade(face, 1.18f), face);
    p.RoundRect(-w + rim * 2.0f, h * 0.35f, w - rim * 2.0f, h - rim * 1.8f, std::max(r - rim * 2.0f, 0.0f),
                Alpha(Color::White(), 0.16f));
}

void Burst(const ArtContext& c) {
    // Rays turning slowly behind a reward that waits to be taken.
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color ray = c.Main(Hex(0xFFE680));
    constexpr int kRays = 12;
    constexpr float kPi = 3.14159265f;
    // At 0.6 radians a second a full turn takes about 10.5 seconds. With 12 like rays the picture
    // already repeats after a twelfth of that, about 0.87 seconds.
    const float turn = c.time * 0.6f + c.phase;
    p.RadialGradient({0.0f, 0.0f}, 0.34f, 0.34f, Alpha(ray, 0.9f), Alpha(ray, 0.0f));
    for (int i = 0; i < kRays; ++i) {
        const float a = turn + static_cast<float>(i) * 2.0f * kPi / kRays;
        // Half a ray's angle: 0.45 of half the 30 degree step is 6.75 degrees. A ray thus fills
        // 13.5 degrees and leaves 16.5 open.
        const float half = kPi / kRays * 0.45f;
        // The tips lie on a circle of radius 0.5, so the rays stay inside the box however far they
        // have turned.
        const Vec2 tip0{0.5f * std::cos(a - half), 0.5f * std::sin(a - half)};
        const Vec2 tip1{0.5f * std::cos(a + half), 0.5f * std::sin(a + half)};
        p.Triangle({0.0f, 0.0f}, tip0, tip1, Alpha(ray, 0.55f));
    }
}

void CollectedMark(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color green = c.Main(Hex(0x2E9E44));
    p.Circle({0.0f, -0.02f}, 0.42f, Alpha(Hex(0x1B3D12), 0.3f));
    p.Circle({0.0f, 0.0f}, 0.4f, Color::White());
    // Smaller than the white disc by 0.06, which remains as a rim.
    p.Circle({0.0f, 0.0f}, 0.34f, green);
    // The tick's two strokes share the point (-0.05, -0.14); move it in both lines or the tick
    // breaks apart.
    p.Line({-0.18f, 0.0f}, {-0.05f, -0.14f}, 0.1f, Color::White());
    p.Line({-0.05f, -0.14f}, {0.2f, 0.16f}, 0.1f, Color::White());
}

void Badge(const ArtContext& c) {
    // The red "!" that says a reward is waiting.
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color red = c.Main(Hex(0xE5392F));
    // The white disc goes under the red one and shows as a rim of 0.08, which sets the badge off
    // from whatever it sits on.
    p.Circle({0.0f, 0.0f}, 0.48f, Color::White());
    p.Circle({0.0f, 0.0f}, 0.4f, red);
    p.Capsule({0.0f, 0.2f}, {0.0f, -0.04f}, 0.065f, Color::White());
    p.Circle({0.0f, -0.2f}, 0.07f, Color::White());
}

}  // namespace

// Burst is the one drawing here that reads c.time, and the one entry without StillPose. The rest
// depend on size and colour alone.
void RegisterRewardArt(SpriteArt& art) {
    art.Register("ui/Chest", {&Chest, nullptr, &StillPose});
    art.Register("ui/WorldKey", {&WorldKey, nullptr, &StillPose});
    art.Register("ui/Ribbon", {&Ribbon, nullptr, &StillPose});
    art.Register("ui/Puzzle", {&Puzzle, nullptr, &StillPose});
    art.Register("ui/AttackButton", {&AttackButton, nullptr, &StillPose});
    art.Register("ui/Television", {&Television, nullptr, &StillPose});
    art.Register("ui/RewardTile", {&RewardTile, nullptr, &StillPose});
    art.Register("ui/Burst", {&Burst, nullptr});
    art.Register("ui/CollectedMark", {&CollectedMark, nullptr, &StillPose});
    art.Register("ui/Badge", {&Badge, nullptr, &StillPose});
}

}  // namespace ok
