// The creatures: gingerbread figures dressed by kind, round cookies that split, a cookie robot,
// an alien and the jungle's dinosaurs. Mini-bosses wear a crown over their kind's look.
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "frontend/sdl/SpriteArt.h"

namespace ok {

namespace {

using art::Alpha;
using art::Hex;
using art::Shade;

const Color kGinger = Hex(0xB8743A);
const Color kIcing = Hex(0xFFF8EE);
const Color kOutline = Hex(0x5A3216);

// Flags are joined with | and tested one by one in Figure, whose code order, not the bit order,
// decides what covers what. Some depend on each other: kSpikes shows only together with kHelmet,
// and kArmor takes precedence over kRibs. A new flag needs a bit of its own; bits 0 to 15 are
// taken.
enum Extra : uint32_t {
    kNone = 0,
    kHorns = 1u << 0,
    kWizardHat = 1u << 1,
    kArmor = 1u << 2,
    kHelmet = 1u << 3,
    kHeadband = 1u << 4,
    kCape = 1u << 5,
    kBrows = 1u << 6,
    kBubble = 1u << 7,
    kJetpack = 1u << 8,
    kField = 1u << 9,
    kClub = 1u << 10,
    kFedora = 1u << 11,
    kRibs = 1u << 12,
    kSpikes = 1u << 13,
    kCrown = 1u << 14,
    kTail = 1u << 15,
};

// What Figure needs to tell one gingerbread kind from another. The body colour has already been
// through c.Main when it gets here, so Figure doesn't tint it again.
struct Look {
    Color body;
    uint32_t extras;
};

// Ignores case on one side only: the state's letters are lowered, the name's are not, so callers
// must pass the name in lower case. The length test comes first, so "walking" doesn't match "walk"
// and the loop can't run past either text.
bool StateIs(const ArtContext& c, std::string_view name) {
    if (c.state.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cast matters: std::tolower is undefined for negative values, which a plain char may
        // hold.
        if (std::tolower(static_cast<unsigned char>(c.state[i])) != name[i]) return false;
    }
    return true;
}

// Legs swing while walking (or with no animator at all), never while standing or dying.
float Walk(const ArtContext& c, float rate = 9.0f) {
    if (!c.state.empty() && !StateIs(c, "walk")) return 0.0f;
    // The result lies between -1 and 1 and callers scale it to their own stride. The rate must
    // equal the kind's stepRate in RegisterEnemyArt, since the loop length is worked out from that
    // number.
    return std::sin(c.time * rate + c.phase);
}

// Falls in a straight line from 1 to 0 over 0.7 seconds of the die state (0.5 after 0.35 s) and is
// held at 0 afterwards. In other states it is 1.
float DieFade(const ArtContext& c) { return StateIs(c, "die") ? std::max(0.0f, 1.0f - c.stateTime / 0.7f) : 1.0f; }

// Hit squash and death fade, shared by every creature.
float ApplyState(const ArtContext& c) {
    const float alpha = DieFade(c);
    // With fadeApart set the fade is applied outside the drawing, so the painter is left alone
    // here; otherwise the creature would be faded twice.
    if (c.fadeApart) return alpha;
    ColorMod mod = c.P().GetColorMod();
    // Multiplying keeps an alpha that was already set on the painter. The changed mod stays in
    // force after the return, which is why the creatures call this before their first shape.
    mod.alpha *= alpha;
    c.P().SetColorMod(mod);
    return alpha;
}

// The poses a creature's art tells apart: walking, the short hit squash, standing (any other
// state; the death fade is applied apart).
uint32_t CreaturePose(const ArtContext& live, ArtContext& pose) {
    // Reduces a live context to one of four poses. The returned number and pose.state are set
    // together, so one number stands for one state text. Clearing stateTime makes the hit pose
    // count as fresh, and Figure then draws it squashed.
    pose.stateTime = 0.0f;
    if (live.state.empty()) {
        pose.state = {};
        return 0;
    }
    if (StateIs(live, "walk")) {
        pose.state = "walk";
        return 1;
    }
    // The 0.15 seconds must match the limit in Figure. A hit that has lasted 0.2 seconds falls
    // through to idle here, just as Figure has stopped squashing by then.
    if (StateIs(live, "hit") && live.stateTime < 0.15f) {
        pose.state = "hit";
        return 2;
    }
    // Dying ends up here too: the body stands still and the fade comes from DieFade.
    pose.state = "idle";
    return 3;
}

// The point is the middle of the crown's lower edge and s is half the width of its band. The other
// measures are multiples of s, so the caller sizes the crown with one number.
void Crown(Painter& p, Vec2 at, float s) {
    const Color gold = Hex(0xF4C542);
    p.Rect(at.x - s, at.y, at.x + s, at.y + s * 0.45f, Shade(gold, 0.85f));
    for (int i = 0; i < 3; ++i) {
        const float x = at.x - s + s * static_cast<float>(i);
        p.Triangle({x, at.y + s * 0.4f}, {x + s, at.y + s * 0.4f}, {x + s * 0.5f, at.y + s * 1.05f}, gold);
    }
    p.Circle({at.x, at.y + s * 0.22f}, s * 0.18f, Hex(0xE74C3C));
}

// The gingerbread figure in the unit box, feet at the bottom, facing +x.
void Figure(const ArtContext& c, const Look& look) {
    ApplyState(c);
    // Both values are 0 unless the creature walks. The swing runs from -0.06 to 0.06 in a cycle,
    // while the absolute value makes the body rise twice in it, once for each foot.
    const float swing = Walk(c) * 0.06f;
    const float bob = std::fabs(Walk(c)) * 0.025f;
    const bool hit = StateIs(c, "hit") && c.stateTime < 0.15f;
    art::UnitBox box(c, {0.0f, 0.0f}, 1.0f);
    Painter& p = c.P();
    // Taken after the unit box is set up, so it includes the box's mapping; bob and squash are put
    // on top of it.
    const Affine base = p.Transform();
    // Scaling works from the middle of the box, so a hit makes the figure 8% wider and 10% lower
    // with head and feet both drawn in. The bob is 0 then, because Walk gives 0 in the hit state.
    p.SetTransform(base * Affine::Translation({0, bob}) * Affine::Scaling(hit ? 1.08f : 1.0f, hit ? 0.9f : 1.0f));

    // Cape, jetpack and tail come before the body so that it covers their inner parts.
    if (look.extras & kCape) p.Quad({-0.2f, 0.16f}, {0.2f, 0.16f}, {0.3f, -0.3f}, {-0.3f, -0.3f}, Hex(0x7D3C98));
    if (look.extras & kJetpack) {
        p.RoundRect(-0.34f, -0.12f, -0.16f, 0.18f, 0.05f, Hex(0x95A5A6));
        // 27 is three times the walk's rate of 9. It has to stay a whole multiple of it, or the
        // flame would jump where the loop starts again. The flame's length runs from 0.07 to 0.17.
        const float f = 0.12f + 0.05f * std::sin(c.time * 27.0f);  // three flickers a step
        p.Triangle({-0.32f, -0.12f}, {-0.18f, -0.12f}, {-0.25f, -0.12f - f}, Hex(0xFF9F1C));
        p.Triangle({-0.29f, -0.12f}, {-0.21f, -0.12f}, {-0.25f, -0.12f - f * 0.6f}, Hex(0xFFF3B0));
    }
    if (look.extras & kTail) p.ArcBand({-0.2f, -0.15f}, 0.12f, 0.04f, 120.0f, 260.0f, Shade(look.body, 0.8f));

    // Two passes: the dark outline a little larger, then the dough.
    for (int pass = 0; pass < 2; ++pass) {
        // The outline of the whole figure is finished before any dough goes on. Drawing outline
        // and dough limb by limb would leave dark lines across the joints.
        const float e = pass == 0 ? 0.03f : 0.0f;
        const Color col = pass == 0 ? kOutline : look.body;
        // Left and right limbs take the swing with opposite signs, so the feet move towards and
        // away from each other and one hand rises as the other sinks.
        p.Capsule({-0.1f, -0.1f}, {-0.15f + swing, -0.37f}, 0.095f + e, col);
        p.Capsule({0.1f, -0.1f}, {0.15f - swing, -0.37f}, 0.095f + e, col);
        p.Capsule({-0.14f, 0.08f}, {-0.34f, -0.04f - swing}, 0.08f + e, col);
        p.Capsule({0.14f, 0.08f}, {0.34f, -0.04f + swing}, 0.08f + e, col);
        p.Ellipse({0, -0.02f}, 0.19f + e, 0.22f + e, col);
        p.Circle({0, 0.26f}, 0.18f + e, col);
    }
    // Icing trim on hands and feet, buttons, face.
    p.ArcBand({-0.34f, -0.04f - swing}, 0.05f, 0.018f, 60.0f, 300.0f, kIcing);
    p.ArcBand({0.34f, -0.04f + swing}, 0.05f, 0.018f, -120.0f, 120.0f, kIcing);
    // Trim and club repeat the end points of the limbs, swing included. A change to a limb above
    // has to be made here as well, or they come loose while walking.
    p.ArcBand({-0.15f + swing, -0.37f}, 0.055f, 0.018f, 200.0f, 340.0f, kIcing);
    p.ArcBand({0.15f - swing, -0.37f}, 0.055f, 0.018f, 200.0f, 340.0f, kIcing);
    // The chest shows one thing only: armour first, then ribs, and the buttons when neither flag
    // is set.
    if (look.extras & kArmor) {
        p.Ellipse({0, -0.02f}, 0.17f, 0.19f, Hex(0x7F8C8D));
        p.Ellipse({-0.04f, 0.04f}, 0.08f, 0.07f, Alpha(Color::White(), 0.35f));
        for (int i = 0; i < 3; ++i) p.Circle({-0.1f + 0.1f * static_cast<float>(i), -0.12f}, 0.018f, Hex(0x4D5656));
    } else if (look.extras & kRibs) {
        for (int i = 0; i < 3; ++i) p.Capsule({-0.1f, 0.06f - 0.08f * static_cast<float>(i)}, {0.1f, 0.06f - 0.08f * static_cast<float>(i)}, 0.018f, Hex(0x8C7B6B));
    } else {
        const Color buttons[3] = {Hex(0xE74C3C), Hex(0x2ECC71), Hex(0x3498DB)};
        for (int i = 0; i < 3; ++i) p.Circle({0, 0.08f - 0.09f * static_cast<float>(i)}, 0.03f, buttons[i]);
    }
    if (look.extras & kClub) {
        p.Capsule({0.34f, -0.04f + swing}, {0.46f, 0.2f + swing}, 0.04f, Hex(0x8E5B34));
        p.Circle({0.46f, 0.22f + swing}, 0.08f, Hex(0x8E5B34));
    }
    // Face.
    p.Circle({-0.06f, 0.29f}, 0.03f, kIcing);
    p.Circle({0.07f, 0.29f}, 0.03f, kIcing);
    p.Circle({-0.055f, 0.285f}, 0.014f, Hex(0x2B1A0E));
    p.Circle({0.075f, 0.285f}, 0.014f, Hex(0x2B1A0E));
    p.ArcBand({0.01f, 0.23f}, 0.07f, 0.018f, 200.0f, 340.0f, kIcing);
    if (look.extras & kBrows) {
        p.Line({-0.11f, 0.36f}, {-0.02f, 0.33f}, 0.025f, kOutline);
        p.Line({0.12f, 0.36f}, {0.03f, 0.33f}, 0.025f, kOutline);
    }
    if (look.extras & kHeadband) {
        p.Rect(-0.18f, 0.33f, 0.18f, 0.37f, Hex(0xE74C3C));
        p.Triangle({-0.18f, 0.35f}, {-0.3f, 0.4f}, {-0.28f, 0.31f}, Hex(0xE74C3C));
        // Speed lines at heights 0.15, 0.03 and -0.09, on the left because the figure faces right.
        // They don't depend on the state, so they also show while it stands.
        for (int i = 0; i < 3; ++i) {
            const float y = 0.15f - 0.12f * static_cast<float>(i);
            p.Line({-0.5f, y}, {-0.36f, y}, 0.015f, Alpha(Color::White(), 0.6f));
        }
    }
    if (look.extras & kHorns) {
        p.Triangle({-0.14f, 0.36f}, {-0.06f, 0.4f}, {-0.16f, 0.52f}, Hex(0xC0392B));
        p.Triangle({0.14f, 0.36f}, {0.06f, 0.4f}, {0.16f, 0.52f}, Hex(0xC0392B));
    }
    if (look.extras & kHelmet) {
        p.ArcBand({0, 0.27f}, 0.17f, 0.07f, 10.0f, 170.0f, Hex(0x95A5A6));
        // Nested on purpose of the shape: the spikes grow out of the helmet's band, so the flag
        // alone draws nothing.
        if (look.extras & kSpikes) {
            for (int i = 0; i < 3; ++i) {
                const float x = -0.1f + 0.1f * static_cast<float>(i);
                p.Triangle({x - 0.03f, 0.42f}, {x + 0.03f, 0.42f}, {x, 0.52f}, Hex(0xBDC3C7));
            }
        }
    }
    // The tip reaches y = 0.72, well above the box's upper edge at 0.5.
    if (look.extras & kWizardHat) {
        p.Ellipse({0, 0.4f}, 0.24f, 0.05f, Hex(0x5B2C6F));
        p.Triangle({-0.16f, 0.4f}, {0.16f, 0.4f}, {0.06f, 0.72f}, Hex(0x7D3C98));
        p.Star({0.02f, 0.52f}, 0.05f, 0.02f, 5, Hex(0xF4D03F));
    }
    if (look.extras & kFedora) {
        p.Ellipse({0, 0.4f}, 0.26f, 0.045f, Hex(0x7B5B3A));
        p.RoundRect(-0.13f, 0.4f, 0.13f, 0.53f, 0.04f, Hex(0x8B6B4A));
        p.Rect(-0.13f, 0.41f, 0.13f, 0.45f, Hex(0x3E2723));
    }
    // See-through layers come after the head so that it shows behind the glass.
    if (look.extras & kBubble) {
        p.Circle({0, 0.26f}, 0.25f, Hex(0xAED6F1, 0.35f));
        p.Ring({0, 0.26f}, 0.25f, 0.02f, Hex(0xD6EAF8, 0.9f));
        p.Ellipse({-0.09f, 0.36f}, 0.06f, 0.035f, Alpha(Color::White(), 0.7f), 30.0f);
    }
    if (look.extras & kField) {
        // At half the walk's rate a pulse lasts two cycles, 2 * 6.283 / 9 = 1.396 seconds. The
        // ForceField kind therefore has steps set to 2; with 1 the loop would cut the pulse in
        // half. The fill's alpha moves between 0.18 and 0.26.
        const float pulse = 0.5f + 0.5f * std::sin(c.time * 4.5f + c.phase);  // one pulse in two steps
        p.Ellipse({0, 0.0f}, 0.48f, 0.5f, Hex(0x5DADE2, 0.18f + 0.08f * pulse));
        p.Ring({0, 0.0f}, 0.48f, 0.025f, Hex(0x85C1E9, 0.7f));
    }
    if (look.extras & kCrown) Crown(p, {0.0f, 0.42f}, 0.11f);
    // Takes the bob and squash off again, leaving the transform as the unit box had set it.
    p.SetTransform(base);
}

// Round chocolate-chip cookies that split into smaller ones.
void SplittingDraw(const ArtContext& c) {
    ApplyState(c);
    const float bob = std::fabs(Walk(c, 7.0f)) * 0.04f;
    // The cookie has no legs, so walking shows only as a hop of up to 0.04, given to the box as an
    // offset. Nothing here asks for the level: the three splitting kinds get the same picture.
    art::UnitBox box(c, {0.0f, bob});
    Painter& p = c.P();
    const Color dough = c.Main(Hex(0xD9A05B));
    p.Circle({0, 0}, 0.46f, kOutline);
    p.Circle({0, 0}, 0.43f, dough);
    p.Circle({-0.05f, 0.06f}, 0.33f, Shade(dough, 1.1f));
    const Vec2 chips[6] = {{-0.25f, 0.12f}, {0.22f, 0.2f}, {-0.1f, -0.28f}, {0.27f, -0.14f}, {0.05f, 0.3f}, {-0.3f, -0.12f}};
    for (Vec2 ch : chips) p.Circle(ch, 0.055f, Hex(0x4A2A17));
    p.Circle({-0.12f, 0.06f}, 0.07f, kIcing);
    p.Circle({0.12f, 0.06f}, 0.07f, kIcing);
    p.Circle({-0.1f, 0.05f}, 0.035f, Hex(0x2B1A0E));
    p.Circle({0.14f, 0.05f}, 0.035f, Hex(0x2B1A0E));
    p.ArcBand({0.0f, -0.06f}, 0.1f, 0.03f, 200.0f, 340.0f, Hex(0x4A2A17));
    // The mark is looked for anywhere in the id. It must stay the same text that RegisterEnemyArt
    // appends to the name.
    if (c.id.find("_MINIBOSS") != std::string_view::npos) Crown(p, {0.0f, 0.38f}, 0.13f);
}

// The robot blinks once in four steps.
constexpr float kRobotBlinkEvery = 4.0f * 6.2831853f / 10.0f;

void RobotDraw(const ArtContext& c) {
    ApplyState(c);
    const float swing = Walk(c, 10.0f) * 0.05f;
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color biscuit = c.Main(Hex(0xC8894B));
    // The upper ends of the legs stay at -0.18, inside the body, which is painted later and hides
    // them. Only the lower ends move, in opposite directions.
    p.Rect(-0.16f, -0.42f + swing, -0.06f, -0.18f, Hex(0x7F8C8D));
    p.Rect(0.06f, -0.42f - swing, 0.16f, -0.18f, Hex(0x7F8C8D));
    p.RoundRect(-0.3f, -0.22f, 0.3f, 0.24f, 0.08f, kOutline);
    p.RoundRect(-0.27f, -0.19f, 0.27f, 0.21f, 0.06f, biscuit);
    for (int i = 0; i < 4; ++i) {
        // i % 2 picks the side and i < 2 the row: 0 and 1 are the upper left and right rivets, 2
        // and 3 the lower ones.
        const float x = i % 2 == 0 ? -0.21f : 0.21f, y = i < 2 ? 0.15f : -0.13f;
        p.Circle({x, y}, 0.022f, Hex(0x95A5A6));
    }
    p.RoundRect(-0.2f, 0.26f, 0.2f, 0.48f, 0.05f, Hex(0x95A5A6));
    // The eyes dim to 0.2 for 0.15 seconds out of every 2.513. That period equals the kind's loop
    // of 4 steps at rate 10, so a loop holds exactly one blink.
    const float blink = std::fmod(c.time + c.phase, kRobotBlinkEvery) < 0.15f ? 0.2f : 1.0f;
    p.Circle({-0.08f, 0.37f}, 0.04f, Hex(0x1ABC9C, blink));
    p.Circle({0.08f, 0.37f}, 0.04f, Hex(0x1ABC9C, blink));
    p.Line({0, 0.48f}, {0, 0.58f}, 0.02f, Hex(0x7F8C8D));
    p.Circle({0, 0.6f}, 0.035f, Hex(0xE74C3C));
    p.Rect(-0.1f, -0.05f, 0.1f, 0.05f, Hex(0x34495E));
    p.Rect(-0.08f, -0.03f, 0.0f, 0.03f, Hex(0xF1C40F));
    if (c.id.find("_MINIBOSS") != std::string_view::npos) Crown(p, {0.0f, 0.5f}, 0.1f);
}

void AlienDraw(const ArtContext& c) {
    ApplyState(c);
    const float sway = Walk(c, 4.0f) * 0.03f;
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color skin = c.Main(Hex(0x7DCE5A));
    // Both alien kinds share this function and are told apart by this piece of the id, case
    // included. Renaming BossAlienArmored in the table would take its plates away.
    const bool armored = c.id.find("Armored") != std::string_view::npos;
    p.Capsule({-0.12f, -0.15f}, {-0.18f + sway, -0.42f}, 0.08f, Shade(skin, 0.8f));
    p.Capsule({0.12f, -0.15f}, {0.18f - sway, -0.42f}, 0.08f, Shade(skin, 0.8f));
    p.Ellipse({0, -0.08f}, 0.26f, 0.22f, Shade(skin, 0.7f));
    p.Ellipse({0, -0.08f}, 0.23f, 0.19f, skin);
    p.Ellipse({0, 0.24f}, 0.34f, 0.24f, Shade(skin, 0.7f));
    p.Ellipse({0, 0.24f}, 0.31f, 0.21f, skin);
    p.Line({-0.12f, 0.42f}, {-0.2f, 0.56f + sway}, 0.025f, Shade(skin, 0.7f));
    p.Line({0.12f, 0.42f}, {0.2f, 0.56f - sway}, 0.025f, Shade(skin, 0.7f));
    // The balls repeat the end points of the antennae, sway included, so that they stay on the
    // tips.
    p.Circle({-0.2f, 0.57f + sway}, 0.04f, Hex(0xF1C40F));
    p.Circle({0.2f, 0.57f - sway}, 0.04f, Hex(0xF1C40F));
    for (int i = 0; i < 3; ++i) {
        const float x = -0.14f + 0.14f * static_cast<float>(i);
        p.Circle({x, 0.27f}, 0.06f, Color::White());
        // Pupils sit 0.01 to the right of the eye's centre, which makes the alien look the way it
        // walks.
        p.Circle({x + 0.01f, 0.26f}, 0.03f, Hex(0x1B2631));
    }
    p.ArcBand({0, 0.15f}, 0.08f, 0.025f, 200.0f, 340.0f, Hex(0x1B2631));
    if (armored) {
        p.RoundRect(-0.22f, -0.24f, 0.22f, 0.06f, 0.06f, Hex(0x85929E));
        p.ArcBand({0, 0.24f}, 0.3f, 0.06f, 20.0f, 160.0f, Hex(0x85929E));
        p.Rect(-0.02f, -0.22f, 0.02f, 0.04f, Hex(0x5D6D7E));
    }
}

// Dinosaurs: a four-legged horned one, a lean runner and the big one.
void TriceratopsDraw(const ArtContext& c) {
    ApplyState(c);
    const float swing = Walk(c, 8.0f) * 0.04f;
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color skin = c.Main(Hex(0x8FBF5A));
    for (int i = 0; i < 4; ++i) {
        const float x = -0.28f + 0.18f * static_cast<float>(i);
        // Neighbouring legs swing against each other, so the first and third move together and so
        // do the second and fourth.
        const float s = (i % 2 == 0 ? swing : -swing);
        p.Capsule({x, -0.1f}, {x + s, -0.38f}, 0.06f, Shade(skin, 0.75f));
    }
    p.Triangle({-0.3f, 0.0f}, {-0.3f, -0.14f}, {-0.5f, -0.12f}, Shade(skin, 0.85f));
    p.Ellipse({-0.04f, -0.04f}, 0.34f, 0.2f, Shade(skin, 0.75f));
    p.Ellipse({-0.04f, -0.02f}, 0.31f, 0.17f, skin);
    for (int i = 0; i < 4; ++i) p.Circle({-0.2f + 0.12f * static_cast<float>(i), 0.06f}, 0.03f, Shade(skin, 0.8f));
    p.Ellipse({0.3f, 0.1f}, 0.12f, 0.2f, Hex(0xE59866));  // frill
    p.Ellipse({0.36f, 0.02f}, 0.14f, 0.1f, skin);
    p.Triangle({0.38f, 0.1f}, {0.43f, 0.1f}, {0.52f, 0.24f}, Hex(0xFDFEFE));
    p.Triangle({0.3f, 0.14f}, {0.35f, 0.14f}, {0.38f, 0.28f}, Hex(0xFDFEFE));
    p.Triangle({0.46f, 0.0f}, {0.5f, 0.04f}, {0.56f, 0.06f}, Hex(0xFDFEFE));
    p.Circle({0.38f, 0.05f}, 0.025f, Hex(0x1B2631));
    if (c.id.find("_MINIBOSS") != std::string_view::npos) Crown(p, {0.3f, 0.3f}, 0.08f);
}

// The two runners differ in rate, colour and jaw. The rates 5 and 11 must agree with stepRate of
// BossTrex and Raptor.
void DinoBiped(const ArtContext& c, bool big) {
    ApplyState(c);
    const float swing = Walk(c, big ? 5.0f : 11.0f) * 0.05f;
    art::UnitBox box(c);
    Painter& p = c.P();
    const Color skin = c.Main(big ? Hex(0x6E8B3D) : Hex(0xD68910));
    p.Triangle({-0.12f, 0.0f}, {-0.12f, -0.16f}, {-0.5f, -0.02f}, Shade(skin, 0.85f));  // tail
    p.Capsule({-0.06f, -0.12f}, {-0.1f + swing, -0.4f}, 0.07f, Shade(skin, 0.7f));
    p.Capsule({0.08f, -0.12f}, {0.1f - swing, -0.4f}, 0.07f, Shade(skin, 0.8f));
    p.Ellipse({0.0f, -0.05f}, 0.22f, 0.18f, skin);
    p.Capsule({0.1f, 0.05f}, {0.22f, 0.2f}, 0.09f, skin);
    // The offset runs from 0 to 0.06 and lowers the bottom jaw only; the teeth belong to the upper
    // one and stay. It reads c.time directly instead of Walk, so the big one goes on chewing while
    // it stands.
    const float jaw = big ? 0.03f * (1.0f + std::sin(c.time * 5.0f + c.phase)) : 0.0f;  // once a step
    p.RoundRect(0.12f, 0.18f, 0.48f, 0.36f, 0.08f, skin);
    p.RoundRect(0.18f, 0.12f - jaw, 0.46f, 0.2f - jaw, 0.04f, Shade(skin, 0.85f));
    for (int i = 0; i < 4; ++i) {
        const float x = 0.24f + 0.06f * static_cast<float>(i);
        p.Triangle({x, 0.19f}, {x + 0.04f, 0.19f}, {x + 0.02f, 0.14f}, Color::White());
    }
    p.Circle({0.3f, 0.3f}, 0.035f, Color::White());
    p.Circle({0.31f, 0.3f}, 0.018f, Hex(0x1B2631));
    p.Line({0.22f, 0.05f}, {0.3f, 0.0f + swing * 0.5f}, 0.03f, Shade(skin, 0.8f));  // little arm
    for (int i = 0; i < 3; ++i) p.Circle({-0.08f + 0.08f * static_cast<float>(i), 0.08f}, 0.025f, Shade(skin, 0.75f));
    if (c.id.find("_MINIBOSS") != std::string_view::npos) Crown(p, {0.3f, 0.36f}, 0.08f);
}

void RaptorDraw(const ArtContext& c) { DinoBiped(c, false); }
void TrexDraw(const ArtContext& c) { DinoBiped(c, true); }

// One plate of the ground boss's armour: riveted steel with a trim in the sprite's colour.
void ArmorPartDraw(const ArtContext& c) {
    // No ApplyState here, unlike the creatures: a plate has no walk, squash or death fade of its
    // own, and its entry names no fade function.
    art::UnitBox box(c);
    Painter& p = c.P();
    p.RoundRect(-0.5f, -0.5f, 0.5f, 0.5f, 0.18f, c.Main(Hex(0x5D6D7E)));
    p.RoundRectGradient(-0.42f, -0.42f, 0.42f, 0.42f, 0.14f, Hex(0xD5DBDB), Hex(0x85929E));
    p.RoundRect(-0.3f, 0.12f, 0.1f, 0.3f, 0.08f, Alpha(Color::White(), 0.45f));
    const Vec2 rivets[4] = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {-0.3f, 0.3f}, {0.3f, 0.3f}};
    for (Vec2 r : rivets) p.Circle(r, 0.06f, Hex(0x566573));
}

// Making flags and colour template parameters gives each kind a plain function of its own that
// fits ArtFn, so the table can hold it without further data.
template <uint32_t Extras, uint32_t Body>
void GingerDraw(const ArtContext& c) {
    Look look{c.Main(Hex(Body)), Extras};
    // The crown comes from the id at run time, so a kind and its mini-boss share one function. For
    // Boss0Naked, which has the flag already, this changes nothing.
    if (c.id.find("_MINIBOSS") != std::string_view::npos) look.extras |= kCrown;
    Figure(c, look);
}

// One row of the table. stepRate has to repeat the rate that fn passes to Walk, and steps must be
// large enough for the slowest motion in fn to come round.
struct Kind {
    const char* name;
    ArtFn fn;
    float stepRate;   // the walk's angular rate (radians a second)
    float steps = 1;  // steps before the art repeats
};

// Counted by step and not by second, so slow walkers get fewer frames a second: about 15 for the
// alien at rate 4, about 42 for the raptor at 11.
constexpr uint16_t kFramesPerStep = 24;

}  // namespace

void RegisterEnemyArt(SpriteArt& art) {
    const Kind kinds[] = {
        {"Gingerbread", &GingerDraw<kNone, 0xB8743A>, 9.0f},
        {"Devil", &GingerDraw<kHorns | kBrows | kTail, 0xC0603A>, 9.0f},
        {"Tank", &GingerDraw<kArmor | kHelmet, 0xA0652F>, 9.0f},
        {"Wizard", &GingerDraw<kWizardHat, 0xB8743A>, 9.0f},
        {"Splitting", &SplittingDraw, 7.0f},
        {"Splitting_L2", &SplittingDraw, 7.0f},
        {"Splitting_L3", &SplittingDraw, 7.0f},
        {"Speedy", &GingerDraw<kHeadband, 0xC98A4B>, 9.0f},
        {"Hybrid", &GingerDraw<kHorns | kCape, 0xB06A36>, 9.0f},
        {"Boss0Naked", &GingerDraw<kBrows | kCrown, 0x9C5B2A>, 9.0f},
        // Its armour is separate parts (they come off as it is hurt), drawn by ArmorPart.
        {"Boss0Armor", &GingerDraw<kBrows | kHelmet | kSpikes, 0x9C5B2A>, 9.0f},
        {"AstroGinger", &GingerDraw<kBubble, 0xB8743A>, 9.0f},
        {"CookieRobot", &RobotDraw, 10.0f, 4},
        {"JetpackCookie", &GingerDraw<kJetpack, 0xB8743A>, 9.0f},
        {"ForceField", &GingerDraw<kField, 0xB8743A>, 9.0f, 2},
        {"BossAlien", &AlienDraw, 4.0f},
        {"BossAlienArmored", &AlienDraw, 4.0f},
        {"CaveGinger", &GingerDraw<kClub | kBrows, 0xA86B3C>, 9.0f},
        {"Triceratop", &TriceratopsDraw, 8.0f},
        {"Indiana", &GingerDraw<kFedora, 0xB8743A>, 9.0f},
        {"Fossil", &GingerDraw<kRibs, 0xE8DCC4>, 9.0f},
        {"Raptor", &RaptorDraw, 11.0f},
        {"BossTrex", &TrexDraw, 5.0f},
    };
    art.Register("enemy/Boss0ArmorPart", {&ArmorPartDraw, nullptr, &StillPose});
    for (const Kind& k : kinds) {
        // Loop length and frame count grow together with steps. Plain gingerbread gets 0.698
        // seconds in 24 frames, the force field 1.396 in 48 and the robot 2.513 in 96.
        const ArtEntry entry{k.fn, nullptr, &CreaturePose, &DieFade, k.steps * 6.2831853f / k.stepRate,
                             static_cast<uint16_t>(k.steps * kFramesPerStep)};
        art.Register(std::string("enemy/") + k.name, entry);
        art.Register(std::string("enemy/") + k.name + "_MINIBOSS", entry);
    }
}

}  // namespace ok
