/*
 * Builds game sounds as lists of voices and renders them to 16-bit samples. The recipe table is
 * made once, on first use, from short effects and one looping music track; a lookup copies a known
 * recipe or makes a blip from the name. Rendering adds each voice into a float buffer, applying
 * pitch sweep, vibrato and envelope per sample, then scales the mix down if it is too loud and
 * converts it. The buffer size comes from the same function that callers can ask for the sample
 * count, so the two agree.
 */
#include "frontend/sdl/SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace ok {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Shorthand for the tables below. The braces fill Voice by position, so the order here must follow
// the order of its fields. The default attack of 0.004 s applies to table voices, not the 0.005 s
// default in Voice itself.
Voice V(Wave w, float f0, float f1, float delay, float length, float volume, float attack = 0.004f,
        float decay = 1.5f, float vibHz = 0.0f, float vibDepth = 0.0f) {
    return Voice{w, f0, f1, delay, length, volume, attack, decay, vibHz, vibDepth};
}

// Notes of a small rising or falling tune, one voice each.
void Notes(std::vector<Voice>& out, std::initializer_list<float> hz, float step, float length, float volume,
           Wave wave = Wave::Sine, float start = 0.0f) {
    // Successive notes start `step` seconds apart whatever their length. With step 0.09 and length
    // 0.22, as in NewWave, each note is still sounding when the next one enters.
    float t = start;
    for (float f : hz) {
        out.push_back(V(wave, f, f, t, length, volume, 0.004f, 1.2f));
        t += step;
    }
}

// Equal temperament: 12 semitones double the frequency and note 69 is 440 Hz. Note 48, the first
// chord root, gives 440 * 2^(-21/12), about 130.8 Hz.
float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// The battle music: eight bars at 100 beats a minute over C, Am, F, G, C, Am, Dm, G. A soft pad
// and bass, a quiet eighth-note arpeggio, a bell-like tune, and a light kick and shaker. It is
// rendered as a loop, so the tune's last notes ring on into the first bar.
constexpr float kBeat = 0.6f;
// Sizes both tables in MusicLoop and sets the loop length, so a change needs matching rows in
// `chords` and `tune`. Eight bars of four 0.6 s beats last 19.2 s.
constexpr int kBars = 8;

// One melody note, as a MIDI number with its start and duration in beats, so a new kBeat changes
// the tempo without touching the tune.
struct TuneNote {
    int note;
    float beat;  // from the start of the bar
    float beats;
};

SoundRecipe MusicLoop() {
    struct Chord {
        int root;
        bool minor;
    };
    const Chord chords[kBars] = {{48, false}, {45, true}, {41, false}, {43, false},
                                 {48, false}, {45, true}, {38, true}, {43, false}};
    const std::vector<TuneNote> tune[kBars] = {
        {{76, 0, 1}, {79, 1, 1}, {76, 2, 0.5f}, {74, 2.5f, 0.5f}, {72, 3, 1}},
        {{69, 0, 1.5f}, {72, 1.5f, 0.5f}, {76, 2, 2}},
        {{77, 0, 1}, {76, 1, 0.5f}, {74, 1.5f, 0.5f}, {72, 2, 1}, {69, 3, 1}},
        {{67, 0, 1}, {71, 1, 1}, {74, 2, 2}},
        {{76, 0, 0.5f}, {77, 0.5f, 0.5f}, {79, 1, 1}, {84, 2, 1}, {79, 3, 1}},
        {{81, 0, 1}, {79, 1, 0.5f}, {76, 1.5f, 0.5f}, {72, 2, 2}},
        {{74, 0, 1}, {77, 1, 1}, {81, 2, 1}, {79, 3, 1}},
        {{77, 0, 0.5f}, {76, 0.5f, 0.5f}, {74, 1, 1}, {71, 2, 1}, {67, 3, 1}},
    };
    std::vector<Voice> v;
    // The bars add 20 accompaniment voices each and the 34 tune notes add two each: 160 + 68 =
    // 228, which fits without reallocation.
    v.reserve(256);
    for (int bar = 0; bar < kBars; ++bar) {
        const float t0 = 4.0f * kBeat * static_cast<float>(bar);
        const Chord& c = chords[bar];
        // Semitones above the root: a minor chord has its third at 3, a major one at 4, and the
        // fifth is at 7 in both.
        const int triad[3] = {0, c.minor ? 3 : 4, 7};
        // Pad: the chord held through the bar with a slow swell, overlapping the next one.
        for (int step : triad) {
            const float f = Midi(c.root + 12 + step);
            // Each pad lasts 2.75 s in a 2.4 s bar. In the last bar the extra 0.35 s runs past the
            // loop length, and Render wraps it onto the start of the first bar.
            v.push_back(V(Wave::Sine, f, f, t0, 4.0f * kBeat + 0.35f, 0.05f, 0.25f, 0.4f, 4.5f, 0.004f));
        }
        // Bass: root on beats one and three, the fifth leading on beat four.
        const float root = Midi(c.root);
        v.push_back(V(Wave::Triangle, root, root, t0, 1.8f * kBeat, 0.2f, 0.01f, 0.9f));
        v.push_back(V(Wave::Triangle, root, root, t0 + 2 * kBeat, 0.9f * kBeat, 0.18f, 0.01f, 0.9f));
        // 1.4983 is 2^(7/12), the tempered fifth, so the bass is in tune with the Midi pitches of
        // the chord above it: 130.8 Hz leads to about 196 Hz.
        const float fifth = root * 1.4983f;
        v.push_back(V(Wave::Triangle, fifth, fifth, t0 + 3 * kBeat, 0.9f * kBeat, 0.15f, 0.01f, 0.9f));
        // Arpeggio: root, third, fifth, third in eighths, an octave up.
        const int pattern[4] = {0, 1, 2, 1};
        for (int i = 0; i < 8; ++i) {
            // On the C chord (root 48) this plays notes 60, 64, 67, 64 and repeats. The eighths
            // are 0.3 s apart and 0.27 s long, so they stay separate.
            const float f = Midi(c.root + 12 + triad[pattern[i % 4]]);
            v.push_back(V(Wave::Sine, f, f, t0 + 0.5f * kBeat * static_cast<float>(i), 0.45f * kBeat, 0.06f, 0.006f, 1.8f));
        }
        // Tune: a bell (triangle with a quiet octave above) with a touch of vibrato.
        for (const TuneNote& n : tune[bar]) {
            const float f = Midi(n.note);
            // The 0.95 leaves a small gap before the next note, so repeated pitches are heard as
            // separate strokes: one beat sounds for 0.57 s of its 0.6 s.
            const float at = t0 + n.beat * kBeat, length = n.beats * kBeat * 0.95f;
            v.push_back(V(Wave::Triangle, f, f, at, length, 0.2f, 0.008f, 1.1f, 5.0f, 0.006f));
            v.push_back(V(Wave::Sine, 2 * f, 2 * f, at, length * 0.6f, 0.05f, 0.004f, 2.0f));
        }
        // Kick on one and three, shaker on the off-beats.
        for (int beat : {0, 2}) v.push_back(V(Wave::Sine, 110, 45, t0 + static_cast<float>(beat) * kBeat, 0.14f, 0.3f, 0.002f, 1.6f));
        for (int i = 0; i < 4; ++i) {
            v.push_back(V(Wave::Noise, 0, 0, t0 + (static_cast<float>(i) + 0.5f) * kBeat, 0.035f, 0.035f, 0.003f, 2.0f));
        }
    }
    // The positive loop length switches SampleCount and Render to loop behaviour; without it the
    // pads' overhang would lengthen the track instead of wrapping.
    return SoundRecipe{"MusicTrack1", std::move(v), 4.0f * kBeat * kBars};
}

std::vector<SoundRecipe> MakeRecipes() {
    using W = Wave;
    std::vector<SoundRecipe> r;
    // Leaves loopLength at 0, so everything added this way is a one-shot. Slot names are kept as
    // views, which is fine for the string literals used here but would dangle for a temporary
    // string.
    auto add = [&](std::string_view slot, std::vector<Voice> voices) { r.push_back({slot, std::move(voices)}); };

    // Towers.
    add("ChipCannonFireAdvanced", {V(W::Sine, 190, 60, 0, 0.13f, 0.6f), V(W::Noise, 0, 0, 0, 0.05f, 0.25f)});
    add("IcingGunFireAdvanced", {V(W::Triangle, 700, 280, 0, 0.09f, 0.45f), V(W::Noise, 0, 0, 0, 0.06f, 0.12f)});
    add("CatapultFireAdvanced", {V(W::Noise, 0, 0, 0, 0.22f, 0.22f, 0.05f, 2.0f), V(W::Triangle, 320, 140, 0, 0.2f, 0.35f)});
    add("CatapultHitAdvanced", {V(W::Sine, 130, 45, 0, 0.2f, 0.65f), V(W::Noise, 0, 0, 0, 0.09f, 0.3f)});
    add("RollingPinFireAdvanced", {V(W::Triangle, 240, 110, 0, 0.16f, 0.5f), V(W::Noise, 0, 0, 0, 0.04f, 0.15f)});
    add("DonutFireAdvanced", {V(W::Sine, 280, 620, 0, 0.16f, 0.5f, 0.004f, 1.0f, 18, 0.04f)});
    // A decay power of 0 holds the level for the whole 0.6 s, with only the attack and Render's
    // short release shaping it. Vibrato depth 0.05 moves the 95 Hz voice by up to 4.75 Hz each
    // way.
    add("MixerFireAdvanced", {V(W::Square, 95, 95, 0, 0.6f, 0.16f, 0.02f, 0.0f, 9, 0.05f), V(W::Saw, 190, 190, 0, 0.6f, 0.08f, 0.02f, 0.0f)});
    add("SteamBlasterAdvanced", {V(W::Noise, 0, 0, 0, 0.6f, 0.22f, 0.05f, 0.0f)});
    add("ScaleFireAdvanced", {V(W::Sine, 880, 880, 0, 0.35f, 0.4f, 0.002f, 2.0f), V(W::Sine, 1760, 1760, 0, 0.2f, 0.12f, 0.002f, 2.0f)});
    add("ScaleFireShockwave", {V(W::Sine, 85, 38, 0, 0.45f, 0.7f, 0.004f, 1.2f), V(W::Noise, 0, 0, 0, 0.3f, 0.25f, 0.01f, 2.0f)});
    add("ToasterFireAdvanced", {V(W::Sine, 520, 210, 0, 0.07f, 0.55f), V(W::Square, 1500, 1500, 0, 0.01f, 0.15f)});
    add("NuclearCakeAdvanced", {V(W::Noise, 0, 0, 0, 0.55f, 0.45f, 0.005f, 1.8f), V(W::Sine, 70, 35, 0, 0.5f, 0.6f)});
    add("SprinkleGatlingAdvanced", {V(W::Square, 1250, 900, 0, 0.03f, 0.22f), V(W::Noise, 0, 0, 0, 0.025f, 0.15f)});
    // Drone and enemies.
    add("DroneFlyingAdvanced", {V(W::Saw, 140, 140, 0, 0.7f, 0.13f, 0.03f, 0.0f, 11, 0.03f)});
    add("EnemySpawn", {V(W::Sine, 380, 820, 0, 0.09f, 0.35f)});
    add("EnemyHit", {V(W::Noise, 0, 0, 0, 0.035f, 0.25f), V(W::Sine, 320, 190, 0, 0.05f, 0.35f)});
    add("EnemyCriticalHit", {V(W::Square, 720, 280, 0, 0.09f, 0.3f), V(W::Noise, 0, 0, 0, 0.06f, 0.3f)});
    add("EnemyPinballHit", {V(W::Sine, 1250, 1250, 0, 0.12f, 0.35f, 0.002f, 2.0f), V(W::Sine, 1870, 1870, 0.03f, 0.1f, 0.2f)});
    add("EnemyKill", {V(W::Noise, 0, 0, 0, 0.16f, 0.3f, 0.002f, 2.0f), V(W::Triangle, 420, 95, 0, 0.16f, 0.35f)});
    add("EnemyTeleport", {V(W::Sine, 300, 1300, 0, 0.25f, 0.35f, 0.01f, 1.0f, 25, 0.05f)});
    add("RobotTeleportIn", {V(W::Square, 260, 1100, 0, 0.22f, 0.2f, 0.01f, 1.0f)});
    add("RobotTeleportOut", {V(W::Square, 1100, 260, 0, 0.22f, 0.2f, 0.01f, 1.0f)});
    add("EnemyBasicSteps", {V(W::Noise, 0, 0, 0, 0.03f, 0.2f), V(W::Sine, 140, 90, 0, 0.03f, 0.15f)});
    add("EnemyBigSteps", {V(W::Sine, 95, 60, 0, 0.09f, 0.45f)});
    add("BossStep", {V(W::Sine, 65, 38, 0, 0.22f, 0.7f)});
    add("BossBoomStep", {V(W::Sine, 60, 32, 0, 0.3f, 0.75f), V(W::Noise, 0, 0, 0, 0.15f, 0.35f)});
    add("BossStunSound", {V(W::Sine, 640, 210, 0, 0.42f, 0.4f, 0.005f, 1.0f, 14, 0.08f)});
    add("IndianaWhipSound", {V(W::Noise, 0, 0, 0, 0.05f, 0.5f, 0.001f, 3.0f), V(W::Sine, 2100, 800, 0, 0.04f, 0.3f)});
    add("TRexRoarSound", {V(W::Saw, 125, 70, 0, 1.2f, 0.35f, 0.08f, 1.0f, 7, 0.06f), V(W::Noise, 0, 0, 0, 1.0f, 0.18f, 0.1f, 1.2f)});
    // Interface.
    std::vector<Voice> newWave;
    Notes(newWave, {523.25f, 659.25f, 783.99f, 1046.5f}, 0.09f, 0.22f, 0.3f, W::Triangle);
    add("NewWave", std::move(newWave));
    add("WaveBannerIn", {V(W::Noise, 0, 0, 0, 0.25f, 0.15f, 0.15f, 1.0f), V(W::Sine, 300, 700, 0, 0.25f, 0.18f, 0.1f, 1.0f)});
    add("WaveBannerOut", {V(W::Noise, 0, 0, 0, 0.25f, 0.15f, 0.02f, 1.5f), V(W::Sine, 700, 300, 0, 0.25f, 0.18f, 0.02f, 1.5f)});
    add("PopupShow", {V(W::Sine, 520, 940, 0, 0.09f, 0.3f)});
    add("PopupHide", {V(W::Sine, 940, 520, 0, 0.09f, 0.3f)});
    add("AdShow", {V(W::Triangle, 392, 392, 0, 0.15f, 0.3f), V(W::Triangle, 523.25f, 523.25f, 0.08f, 0.2f, 0.3f)});
    add("AdHide", {V(W::Triangle, 523.25f, 523.25f, 0, 0.15f, 0.3f), V(W::Triangle, 392, 392, 0.08f, 0.2f, 0.3f)});
    add("ButtonToggle", {V(W::Square, 1000, 900, 0, 0.025f, 0.2f)});
    std::vector<Voice> fast;
    Notes(fast, {440.0f, 554.37f, 659.25f, 880.0f}, 0.05f, 0.1f, 0.25f, W::Square);
    add("FastForwardOn", std::move(fast));
    add("ScrollSelect", {V(W::Triangle, 1400, 1200, 0, 0.02f, 0.2f)});
    std::vector<Voice> coin;
    Notes(coin, {987.77f, 1318.5f}, 0.06f, 0.18f, 0.3f);
    // The two coin slots share the same notes. This call has to copy, because the next one moves
    // the vector away.
    add("CoinSound", coin);
    add("CoinSoundGame", std::move(coin));
    std::vector<Voice> purchase;
    Notes(purchase, {783.99f, 1046.5f, 1318.5f}, 0.05f, 0.2f, 0.28f);
    purchase.push_back(V(W::Noise, 0, 0, 0, 0.06f, 0.12f));
    add("PurchaseSound", std::move(purchase));
    std::vector<Voice> chest{V(W::Saw, 110, 160, 0, 0.25f, 0.15f, 0.05f, 1.0f, 6, 0.1f)};
    // The start offset of 0.22 s brings the first note in just before the 0.25 s saw voice ends,
    // so there is no gap between them.
    Notes(chest, {1046.5f, 1318.5f, 1568.0f, 2093.0f}, 0.05f, 0.2f, 0.2f, W::Sine, 0.22f);
    add("ChestOpen", std::move(chest));
    add("ChestSpitCard", {V(W::Sine, 600, 1200, 0, 0.07f, 0.35f), V(W::Noise, 0, 0, 0, 0.04f, 0.1f)});
    std::vector<Voice> reward;
    Notes(reward, {523.25f, 659.25f, 783.99f}, 0.07f, 0.5f, 0.22f, W::Triangle);
    // Starts at 0.21 s, three steps of 0.07, so it falls where a fourth note of the run would, but
    // is held longer and in a softer wave.
    reward.push_back(V(W::Sine, 1046.5f, 1046.5f, 0.21f, 0.6f, 0.2f, 0.01f, 1.2f));
    add("RewardPopup", std::move(reward));
    // The second saw starts at 0.6 s, exactly when the first ends, and the noise lasts 0.9 s to
    // cover the join.
    add("VhsRewind", {V(W::Saw, 900, 200, 0, 0.6f, 0.18f, 0.02f, 0.3f, 13, 0.1f), V(W::Noise, 0, 0, 0, 0.9f, 0.1f, 0.05f, 0.5f),
                      V(W::Saw, 200, 700, 0.6f, 0.4f, 0.16f, 0.02f, 1.0f, 13, 0.1f)});
    add("BoostSound", {V(W::Saw, 200, 820, 0, 0.4f, 0.22f, 0.02f, 1.0f), V(W::Sine, 400, 1640, 0, 0.4f, 0.15f, 0.02f, 1.0f)});
    add("DroneCrash", {V(W::Noise, 0, 0, 0, 0.5f, 0.4f, 0.002f, 1.5f), V(W::Sine, 600, 60, 0, 0.5f, 0.4f)});
    add("BuildTower", {V(W::Sine, 150, 70, 0, 0.15f, 0.55f), V(W::Noise, 0, 0, 0, 0.06f, 0.2f),
                       V(W::Sine, 1046.5f, 1046.5f, 0.12f, 0.3f, 0.2f, 0.002f, 2.0f)});
    add("Forcefield", {V(W::Sine, 600, 640, 0, 0.45f, 0.25f, 0.05f, 1.0f, 16, 0.06f), V(W::Sine, 1200, 1280, 0, 0.45f, 0.1f, 0.05f, 1.0f)});
    r.push_back(MusicLoop());
    std::vector<Voice> lose;
    Notes(lose, {392.0f, 369.99f, 349.23f, 329.63f}, 0.28f, 0.4f, 0.3f, W::Triangle);
    // Holds the final note longer than the others. It starts at 3 * 0.28 = 0.84 s, so the whole
    // sound lasts 1.74 s.
    lose.back().length = 0.9f;
    add("LoseGame", std::move(lose));
    return r;
}

// One sample of a wave at `phase`, counted in cycles; only the fractional part matters. `noise` is
// the generator's running state, is advanced only by the noise wave, and must not start at zero,
// because shifts and xors would keep it there.
float Oscillator(Wave wave, float phase, uint32_t& noise) {
    const float p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine: return std::sin(kTwoPi * p);
        // Starts at its crest: p = 0 gives 1, p = 0.5 gives -1. The attack ramp in Render keeps
        // that first value from being heard as a click.
        case Wave::Triangle: return 4.0f * std::fabs(p - 0.5f) - 1.0f;
        case Wave::Square: return p < 0.5f ? 0.8f : -0.8f;
        case Wave::Saw: return 2.0f * p - 1.0f;
        case Wave::Noise:
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            // Maps the low 16 bits onto -1 to 1: 0 gives -1 and 65535 gives 1.
            return static_cast<float>(noise & 0xFFFF) / 32767.5f - 1.0f;
    }
    return 0.0f;
}

}  // namespace

// Built on the first call and constant afterwards, so the pointers that Find returns stay valid
// while the program runs.
const std::vector<SoundRecipe>& SoundSynth::Recipes() {
    static const std::vector<SoundRecipe> recipes = MakeRecipes();
    return recipes;
}

// A linear search for an exact, case-sensitive match; returns null when there is none.
const SoundRecipe* SoundSynth::Find(std::string_view slot) {
    for (const SoundRecipe& r : Recipes()) {
        if (r.slot == slot) return &r;
    }
    return nullptr;
}

// Returns a copy the caller may alter. For an unknown name the recipe's slot still views the
// caller's characters, so they must outlive it.
SoundRecipe SoundSynth::RecipeFor(std::string_view slot) {
    if (const SoundRecipe* known = Find(slot)) return *known;
    uint32_t h = 2166136261u;
    // FNV-1a hash, which gives a name the same pitch on every run. The cast to an unsigned byte
    // keeps characters above 127 from being sign-extended where char is signed. A remainder of 200
    // gives 600 Hz falling to 450 Hz.
    for (char ch : slot) h = (h ^ static_cast<uint8_t>(ch)) * 16777619u;
    const float f = 400.0f + static_cast<float>(h % 800u);
    return SoundRecipe{slot, {V(Wave::Triangle, f, f * 0.75f, 0, 0.1f, 0.3f)}};
}

std::size_t SoundSynth::SampleCount(const SoundRecipe& recipe, int sampleRate) {
    const float rate = static_cast<float>(std::max(sampleRate, 1));
    // Rounded rather than cut, so that the loop keeps its tempo: 19.2 s at 44100 Hz is 846720
    // samples. The minimum of 1 keeps the modulo in Render defined.
    if (recipe.loopLength > 0.0f) return std::max<std::size_t>(static_cast<std::size_t>(std::lround(recipe.loopLength * rate)), 1);
    // A one-shot lasts until its latest voice ends, with a floor of 0.01 s so that an empty recipe
    // still yields samples. A 0.5 s sound at 44100 Hz gives 22051.
    float total = 0.01f;
    for (const Voice& v : recipe.voices) total = std::max(total, v.delay + std::max(v.length, 0.0f));
    return static_cast<std::size_t>(total * rate) + 1;
}

std::vector<int16_t> SoundSynth::Render(const SoundRecipe& recipe, int sampleRate) {
    const float rate = static_cast<float>(std::max(sampleRate, 1));
    const bool loop = recipe.loopLength > 0.0f;
    const std::size_t count = SampleCount(recipe, sampleRate);
    std::vector<float> mix(count, 0.0f);
    // A fixed seed makes the same recipe render to the same samples each time. All noise voices of
    // a recipe draw from this one sequence, so reordering them changes the output.
    uint32_t noise = 0x9E3779B9u;
    for (const Voice& v : recipe.voices) {
        if (!(v.length > 0.0f)) continue;
        const std::size_t first = static_cast<std::size_t>(std::max(v.delay, 0.0f) * rate);
        const std::size_t n = static_cast<std::size_t>(v.length * rate);
        // Noise voices pass 0 Hz, and the fallback ratio of 1 avoids dividing by zero for them.
        const float ratio = v.startHz > 0.0f && v.endHz > 0.0f ? v.endHz / v.startHz : 1.0f;
        double phase = 0.0;
        // A one-shot stops at the end of the buffer, while a loop runs its full length and wraps
        // through the modulo below.
        for (std::size_t i = 0; i < n && (loop || first + i < count); ++i) {
            const float t = static_cast<float>(i) / rate;
            const float u = t / v.length;
            // Equal times give equal pitch ratios: 190 to 60 Hz passes about 107 Hz at the
            // midpoint, not 125.
            float hz = v.startHz * std::pow(ratio, u);
            if (v.vibratoDepth > 0.0f) hz *= 1.0f + v.vibratoDepth * std::sin(kTwoPi * v.vibratoHz * t);
            // Phase is summed step by step because the frequency changes during the voice;
            // computing it as hz * t would make the pitch jump.
            phase += static_cast<double>(hz / rate);
            float env = v.decayPower > 0.0f ? std::pow(1.0f - u, v.decayPower) : 1.0f;
            if (t < v.attack) env *= t / v.attack;
            // Short release so held voices end without a click.
            const float tail = v.length - t;
            if (tail < 0.004f) env *= std::max(tail, 0.0f) / 0.004f;
            mix[(first + i) % count] += v.volume * env * Oscillator(v.wave, static_cast<float>(phase), noise);
        }
    }
    float peak = 0.0f;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    // Only turns down: a peak of 1.8 halves the whole mix, while a quiet sound keeps the level its
    // recipe asks for. A sound at the 0.9 limit reaches 28800 in 16-bit units.
    const float gain = peak > 0.9f ? 0.9f / peak : 1.0f;
    std::vector<int16_t> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * gain, -1.0f, 1.0f) * 32000.0f));
    }
    return out;
}

}  // namespace ok
