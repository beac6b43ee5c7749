// Towers: kitchen things that throw food. Each sits on its plate and leans into its shot while
// the animator plays a firing state.
#include <cmath>
#include <string>

#include "frontend/sdl/SpriteArt.h"

namespace ok {

namespace {

using art::Alpha;
using art::Hex;
using art::Shade;

// Each entry drops its first letter, so one word matches both cases: "hot" is found in "Shot" and
// in "shot". "Shoot" needs an entry of its own because "hot" does not occur in it. The word may
// sit anywhere in the state name, and an empty name gives false.
bool Firing(const ArtContext& c) {
    // "Shot", "Shoot", "Fire", "firing", "Attack".
    for (std::string_view word : {"hot", "hoot", "ire", "ttack"}) {
        if (c.state.find(word) != std::string_view::npos) return true;
    }
    return false;
}

// Kick-back distance in box units. It is largest on the first frame of a firing state and fades in
// a quarter of a second: 0.04 at stateTime 0, 0.02 at 0.125, 0 from 0.25 on. Without the max it
// would turn negative after that and push the tower the other way. Callers negate it, since y
// grows upwards here and the kick goes down.
float Recoil(const ArtContext& c) { return Firing(c) ? 0.04f * std::max(0.0f, 1.0f - c.stateTime * 4.0f) : 0.0f; }


// Shapes are painted back to front, here and in every drawing below, so the order of the calls
// decides what covers what: glass, cookies, shine, then the lid and cannon.
void CookieJar(const ArtContext& c) {
    art::UnitBox box(c, {0, -Recoil(c)});
    Painter& p = c.P();
    const Color lid = c.Main(Hex(0xD35400));
    p.RoundRect(-0.3f, -0.42f, 0.3f, 0.22f, 0.12f, Hex(0x5D8AA8, 0.9f));
    p.RoundRect(-0.27f, -0.39f, 0.27f, 0.19f, 0.1f, Hex(0xD6EAF8, 0.85f));
    // With radius 0.1 these centres keep every cookie inside the inner glass (x within 0.27 of the
    // middle, y from -0.39 to 0.19); moving one needs the same check.
    const Vec2 cookies[4] = {{-0.12f, -0.25f}, {0.12f, -0.24f}, {0.0f, -0.06f}, {-0.13f, 0.06f}};
    for (Vec2 ck : cookies) {
        p.Circle(ck, 0.1f, Hex(0xB9770E));
        p.Circle(ck + Vec2{0.03f, 0.02f}, 0.02f, Hex(0x4A2A17));
        p.Circle(ck + Vec2{-0.04f, -0.03f}, 0.018f, Hex(0x4A2A17));
    }
    // Painted after the cookies so the shine lies across them as well as the glass.
    p.RoundRect(-0.22f, -0.3f, -0.16f, 0.12f, 0.03f, Alpha(Color::White(), 0.45f));
    // Lid with the chip cannon on top.
    p.RoundRect(-0.33f, 0.18f, 0.33f, 0.3f, 0.05f, Shade(lid, 0.75f));
    p.RoundRect(-0.31f, 0.2f, 0.31f, 0.29f, 0.04f, lid);
    p.RoundRect(-0.09f, 0.26f, 0.09f, 0.5f, 0.04f, Hex(0x5D6D7E));
    p.RoundRect(-0.11f, 0.44f, 0.11f, 0.52f, 0.03f, Hex(0x34495E));
}

void Catapult(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color wood = c.Main(Hex(0xA0522D));
    // Progress of the throw, from 0 to 1 in the first 0.2 seconds of the firing state, then held
    // at 1. Any other state puts it straight back to 0, with no swing back.
    const float throwT = Firing(c) ? std::min(1.0f, c.stateTime * 5.0f) : 0.0f;
    p.RoundRect(-0.34f, -0.3f, 0.34f, -0.14f, 0.05f, Shade(wood, 0.8f));
    p.Circle({-0.22f, -0.32f}, 0.09f, Hex(0x5D4037));
    p.Circle({0.22f, -0.32f}, 0.09f, Hex(0x5D4037));
    p.Circle({-0.22f, -0.32f}, 0.03f, Hex(0xD7CCC8));
    p.Circle({0.22f, -0.32f}, 0.03f, Hex(0xD7CCC8));
    p.Triangle({-0.12f, -0.16f}, {0.12f, -0.16f}, {0.0f, 0.06f}, wood);
    // The spoon arm swings from lying back to upright when it throws.
    const float ang = (200.0f - 110.0f * throwT) * math::kDegToRad;
    const Vec2 pivot{0.0f, 0.02f};
    const Vec2 tip = pivot + Vec2{std::cos(ang), std::sin(ang)} * -0.38f;
    p.Line(pivot, tip, 0.05f, Hex(0xDEB887));
    p.Ellipse(tip, 0.1f, 0.08f, Hex(0xC0C0C0));
    // The load leaves the spoon halfway through the throw, 0.1 seconds in, and is back as soon as
    // the state is no longer a firing one.
    if (throwT < 0.5f) p.Circle(tip + Vec2{0, 0.03f}, 0.07f, Hex(0xB9770E));
    p.Circle(pivot, 0.035f, Hex(0x4E342E));
}

void RollingPin(const ArtContext& c) {
    art::UnitBox box(c, {0, -Recoil(c)});
    Painter& p = c.P();
    const Color wood = c.Main(Hex(0xDEB887));
    // The legs reach up to y 0, behind the pin, whose lower edge is at -0.07; painted first, their
    // upper ends stay hidden.
    p.Line({-0.2f, -0.38f}, {-0.08f, 0.0f}, 0.05f, Hex(0x8D6E63));
    p.Line({0.2f, -0.38f}, {0.08f, 0.0f}, 0.05f, Hex(0x8D6E63));
    p.Capsule({-0.42f, 0.05f}, {-0.28f, 0.05f}, 0.045f, Shade(wood, 0.7f));
    p.Capsule({0.28f, 0.05f}, {0.42f, 0.05f}, 0.045f, Shade(wood, 0.7f));
    p.RoundRect(-0.3f, -0.07f, 0.3f, 0.17f, 0.1f, Shade(wood, 0.85f));
    p.RoundRect(-0.29f, -0.04f, 0.29f, 0.16f, 0.09f, wood);
    p.RoundRect(-0.26f, 0.09f, 0.26f, 0.13f, 0.02f, Alpha(Color::White(), 0.4f));
}

void Mixer(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color shell = c.Main(Hex(0xF1948A));
    // Runs on the global clock, not on stateTime, so the whisk does not start from a fixed angle
    // with each shot. Outside firing it is 0 and the loops stand still.
    const float spin = Firing(c) ? c.time * 40.0f : 0.0f;
    p.RoundRect(-0.36f, -0.42f, 0.3f, -0.32f, 0.04f, Shade(shell, 0.8f));
    p.RoundRect(0.12f, -0.36f, 0.3f, 0.24f, 0.06f, shell);
    p.RoundRect(-0.34f, 0.12f, 0.32f, 0.36f, 0.12f, Shade(shell, 0.8f));
    p.RoundRect(-0.32f, 0.14f, 0.3f, 0.34f, 0.1f, shell);
    p.Circle({0.2f, 0.24f}, 0.04f, Hex(0xFDFEFE));
    p.Line({-0.1f, 0.12f}, {-0.1f, -0.08f}, 0.03f, Hex(0xBDC3C7));
    for (int i = 0; i < 3; ++i) {
        // A turning loop seen from the side: its half-width follows the cosine of its angle, and
        // the three loops are about a third of a turn (2.1 radians) apart. The cosine goes
        // negative, hence the fabs below, and the added 0.01 keeps a loop visible when edge-on. At
        // rest the half-widths are about 0.09, 0.05 and 0.05.
        const float w = 0.08f * std::cos(spin + static_cast<float>(i) * 2.1f);
        p.Ellipse({-0.1f, -0.12f}, std::fabs(w) + 0.01f, 0.09f, Hex(0xD5D8DC, 0.8f));
    }
    // The bowl comes after the whisk so that it hides the part of the loops below its rim.
    p.Quad({-0.32f, -0.1f}, {0.1f, -0.1f}, {0.04f, -0.32f}, {-0.26f, -0.32f}, Hex(0xAAB7B8));
    p.Rect(-0.32f, -0.12f, 0.1f, -0.08f, Hex(0xD5DBDB));
}

void IcingGun(const ArtContext& c) {
    art::UnitBox box(c, {0, -Recoil(c)});
    Painter& p = c.P();
    const Color bag = c.Main(Hex(0xF5B7B1));
    p.Triangle({-0.28f, 0.18f}, {0.28f, 0.18f}, {0.0f, -0.34f}, Shade(bag, 0.85f));
    p.Triangle({-0.24f, 0.17f}, {0.24f, 0.17f}, {0.0f, -0.28f}, bag);
    p.Quad({-0.05f, -0.27f}, {0.05f, -0.27f}, {0.03f, -0.4f}, {-0.03f, -0.4f}, Hex(0xBDC3C7));
    p.Ellipse({0, 0.2f}, 0.28f, 0.08f, Shade(bag, 0.75f));
    // Swirl of icing on top.
    p.Ellipse({0, 0.27f}, 0.22f, 0.08f, Hex(0xFDFEFE));
    p.Ellipse({0, 0.34f}, 0.15f, 0.07f, Hex(0xFBFCFC));
    p.Ellipse({0.02f, 0.41f}, 0.08f, 0.05f, Hex(0xFDFEFE));
    p.Circle({0.06f, 0.44f}, 0.035f, Hex(0xE74C3C));
}

void SteamBlaster(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color metal = c.Main(Hex(0x48C9B0));
    // Handle and spout go in before the body, which then covers their inner ends.
    p.ArcBand({-0.28f, -0.02f}, 0.14f, 0.05f, 90.0f, 270.0f, Shade(metal, 0.7f));
    p.Quad({0.2f, -0.12f}, {0.3f, -0.06f}, {0.46f, 0.16f}, {0.4f, 0.2f}, Shade(metal, 0.85f));
    p.Ellipse({0, -0.1f}, 0.32f, 0.28f, Shade(metal, 0.75f));
    p.Ellipse({0, -0.09f}, 0.3f, 0.26f, metal);
    p.Ellipse({-0.1f, 0.0f}, 0.1f, 0.06f, Alpha(Color::White(), 0.45f), 20.0f);
    p.Ellipse({0, 0.15f}, 0.16f, 0.05f, Shade(metal, 0.7f));
    p.Circle({0, 0.22f}, 0.05f, Hex(0x212F3C));
    if (Firing(c)) {
        for (int i = 0; i < 3; ++i) {
            // Age of a puff from 0 to 1, repeating every half second, with the three puffs a third
            // of a cycle apart. As t grows the puff drifts up and right, widens from 0.04 to 0.1
            // and fades out. Its opacity reaches 0 just as t wraps, so the jump back to the spout
            // does not show.
            const float t = std::fmod(c.time * 2.0f + static_cast<float>(i) * 0.33f, 1.0f);
            p.Circle({0.46f + t * 0.1f, 0.22f + t * 0.2f}, 0.04f + t * 0.06f, Alpha(Color::White(), 0.7f * (1.0f - t)));
        }
    }
}

void Scale(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color body = c.Main(Hex(0x5DADE2));
    // Degrees away from upright. Firing swings it up to 60 either way and starts from the middle,
    // because stateTime starts at 0; idle it sways by 10 on the global clock.
    const float needle = Firing(c) ? 60.0f * std::sin(c.stateTime * 12.0f) : 10.0f * std::sin(c.time);
    p.RoundRect(-0.34f, -0.4f, 0.34f, 0.14f, 0.1f, Shade(body, 0.75f));
    p.RoundRect(-0.32f, -0.38f, 0.32f, 0.12f, 0.09f, body);
    p.Ellipse({0, 0.2f}, 0.36f, 0.07f, Hex(0xBDC3C7));
    p.Rect(-0.04f, 0.12f, 0.04f, 0.2f, Hex(0x95A5A6));
    p.Circle({0, -0.14f}, 0.18f, Hex(0xFDFEFE));
    p.Ring({0, -0.14f}, 0.18f, 0.02f, Hex(0x2E4053));
    // Turns the tilt into an angle measured from the x axis: 0 becomes 90, straight up, and a tilt
    // of 60 becomes 30, leaning right with the tip about 0.12 across and 0.07 up from the centre.
    const float a = (90.0f - needle) * math::kDegToRad;
    p.Line({0, -0.14f}, Vec2{0, -0.14f} + Vec2{std::cos(a), std::sin(a)} * 0.14f, 0.02f, Hex(0xE74C3C));
    p.Circle({0, -0.14f}, 0.025f, Hex(0x2E4053));
}

void Toaster(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color shell = c.Main(Hex(0xE74C3C));
    // The toast jumps by 0.12 at the start of the shot and sinks back within a third of a second.
    const float pop = Firing(c) ? 0.12f * std::max(0.0f, 1.0f - c.stateTime * 3.0f) : 0.0f;
    // Both slices are painted before the shell, which hides their lower part. Even fully popped
    // their bottom edge is at 0.12, still below the shell's top at 0.16, so no gap opens under
    // them; a larger pop would need longer slices.
    p.RoundRect(-0.2f, 0.0f + pop, -0.02f, 0.3f + pop, 0.05f, Hex(0xE5B06E));
    p.RoundRect(0.04f, 0.0f + pop, 0.22f, 0.3f + pop, 0.05f, Hex(0xE5B06E));
    p.RoundRect(-0.34f, -0.4f, 0.36f, 0.16f, 0.14f, Shade(shell, 0.75f));
    p.RoundRectGradient(-0.32f, -0.38f, 0.34f, 0.14f, 0.12f, Shade(shell, 1.2f), shell);
    p.RoundRect(-0.22f, 0.08f, -0.0f, 0.12f, 0.02f, Hex(0x2C1E1A));
    p.RoundRect(0.04f, 0.08f, 0.24f, 0.12f, 0.02f, Hex(0x2C1E1A));
    p.RoundRect(0.34f, -0.1f, 0.42f, -0.02f, 0.02f, Hex(0x34495E));
    p.RoundRect(-0.26f, -0.3f, -0.2f, 0.06f, 0.03f, Alpha(Color::White(), 0.35f));
}

void DonutLauncher(const ArtContext& c) {
    art::UnitBox box(c, {0, -Recoil(c)});
    Painter& p = c.P();
    const Color icing = c.Main(Hex(0xF1948A));
    p.Rect(-0.12f, -0.38f, 0.12f, -0.2f, Hex(0x7F8C8D));
    p.Ring({0, 0.0f}, 0.24f, 0.22f, Hex(0xD68910));
    p.Ring({0, 0.02f}, 0.24f, 0.17f, icing);
    const Color sprinkles[4] = {Hex(0xF4D03F), Hex(0x5DADE2), Hex(0xFDFEFE), Hex(0x58D68D)};
    for (int i = 0; i < 8; ++i) {
        // Steps of 0.785 radians, an eighth of a turn, spread the eight sprinkles evenly round the
        // icing ring. The extra 1.2 radians below tilts each one off the outward direction, and i
        // % 4 uses every colour twice.
        const float a = static_cast<float>(i) * 0.785f + 0.3f;
        const Vec2 at{std::cos(a) * 0.24f, 0.02f + std::sin(a) * 0.24f};
        p.Line(at, at + Vec2{std::cos(a + 1.2f), std::sin(a + 1.2f)} * 0.05f, 0.022f, sprinkles[i % 4]);
    }
    p.Circle({0, 0.02f}, 0.1f, Hex(0x2C1E1A));
}

void Cake(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color cream = c.Main(Hex(0xFADBD8));
    // Swings between 0 and 1 whatever the state, so the flame's halo varies from 0.4 to 0.7 in
    // opacity. Nothing in this drawing depends on firing.
    const float glow = 0.5f + 0.5f * std::sin(c.time * 5.0f);
    p.RoundRect(-0.36f, -0.4f, 0.36f, -0.12f, 0.06f, Shade(cream, 0.8f));
    p.RoundRect(-0.34f, -0.38f, 0.34f, -0.14f, 0.05f, cream);
    p.RoundRect(-0.26f, -0.14f, 0.26f, 0.08f, 0.05f, Shade(cream, 0.85f));
    p.RoundRect(-0.24f, -0.12f, 0.24f, 0.06f, 0.04f, Hex(0xF5B7B1));
    p.RoundRect(-0.16f, 0.06f, 0.16f, 0.22f, 0.04f, Hex(0x82E0AA));
    for (int i = 0; i < 5; ++i) p.Circle({-0.28f + 0.14f * static_cast<float>(i), -0.14f}, 0.04f, Hex(0xFDFEFE));
    for (int i = 0; i < 3; ++i) p.Circle({-0.16f + 0.16f * static_cast<float>(i), 0.08f}, 0.035f, Hex(0xFDFEFE));
    p.Rect(-0.02f, 0.22f, 0.02f, 0.34f, Hex(0xF9E79F));
    p.RadialGradient({0, 0.4f}, 0.14f, 0.14f, Hex(0x7CFC00, 0.4f + 0.3f * glow), Hex(0x7CFC00, 0.0f));
    p.Ellipse({0, 0.39f}, 0.03f, 0.055f, Hex(0xB9F18C));
}

void Gatling(const ArtContext& c) {
    // Half the usual recoil, 0.02 at most.
    art::UnitBox box(c, {0, -Recoil(c) * 0.5f});
    Painter& p = c.P();
    const Color body = c.Main(Hex(0xAF7AC5));
    const float spin = Firing(c) ? c.time * 30.0f : 0.0f;
    p.RoundRect(-0.3f, -0.4f, 0.3f, -0.1f, 0.08f, Shade(body, 0.7f));
    p.RoundRect(-0.28f, -0.38f, 0.28f, -0.12f, 0.07f, body);
    const Color barrels[3] = {Hex(0xF4D03F), Hex(0x5DADE2), Hex(0xEC7063)};
    for (int i = 0; i < 3; ++i) {
        // Side view of three barrels round an upright axis, about a third of a turn apart: only
        // the sideways offset changes. At rest they stand at about 0, 0.096 and -0.095.
        const float x = 0.11f * std::sin(spin + static_cast<float>(i) * 2.09f);
        p.RoundRect(x - 0.055f, -0.12f, x + 0.055f, 0.46f, 0.05f, barrels[i]);
        p.Circle({x, 0.44f}, 0.03f, Hex(0x212F3C));
    }
    // Painted after the barrels so that the band runs across all three.
    p.Ellipse({0, 0.2f}, 0.2f, 0.05f, Hex(0x7D3C98));
}

// Reads neither the state nor the clock, so the bottle's own shapes do not move, even during a
// shot.
void Maple(const ArtContext& c) {
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color syrup = c.Main(Hex(0xCA6F1E));
    p.RoundRect(-0.24f, -0.4f, 0.24f, 0.14f, 0.12f, Shade(syrup, 0.7f));
    p.RoundRect(-0.22f, -0.38f, 0.22f, 0.12f, 0.1f, Alpha(syrup, 0.95f));
    p.Quad({-0.1f, 0.12f}, {0.1f, 0.12f}, {0.06f, 0.32f}, {-0.06f, 0.32f}, Shade(syrup, 0.85f));
    p.RoundRect(-0.08f, 0.3f, 0.08f, 0.4f, 0.03f, Hex(0xF5F5F5));
    p.RoundRect(-0.18f, -0.26f, 0.18f, 0.02f, 0.04f, Hex(0xFDF2E9));
    p.Star({0, -0.12f}, 0.11f, 0.05f, 5, Hex(0xC0392B));
    p.Line({0, -0.2f}, {0, -0.26f}, 0.015f, Hex(0xC0392B));
    p.RoundRect(-0.19f, -0.34f, -0.14f, 0.06f, 0.025f, Alpha(Color::White(), 0.35f));
}

}  // namespace

// By the art id each kind's row names (towers/TowerKinds.cpp); a kind without art here draws
// the fallback shape.
void RegisterTowerArt(SpriteArt& art) {
    // The id is the lookup key and need not match the function's name: RollingPin is registered as
    // "tower/RollingPinLauncher". Renaming a function is harmless, while changing an id cuts the
    // link to the row that names it.
    const std::pair<const char*, ArtFn> drawings[] = {
        {"tower/CookieJar", &CookieJar},         {"tower/Catapult", &Catapult},
        {"tower/RollingPinLauncher", &RollingPin}, {"tower/Mixer", &Mixer},
        {"tower/IcingGun", &IcingGun},           {"tower/SteamBlaster", &SteamBlaster},
        {"tower/Scale", &Scale},                 {"tower/Toaster", &Toaster},
        {"tower/DonutLauncher", &DonutLauncher}, {"tower/Cake", &Cake},
        {"tower/Gatling", &Gatling},             {"tower/Maple", &Maple},
    };
    // The null second entry means no under layer, the slot that the path pieces fill with
    // PathUnder and NodeUnder.
    for (const auto& [id, fn] : drawings) art.Register(id, {fn, nullptr});
}

}  // namespace ok
