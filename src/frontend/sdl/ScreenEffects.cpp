/*
 * Paints three effects over a finished frame: flying coins, the tape rewind look and the edge
 * glow. Draw finds the live effects root in the scene, then draws the coins first, so the other
 * two tint them. The rewind and the glow are driven by their view's Material, from which each
 * reads its strength and returns early when that is zero. Most shapes go through the Painter's
 * queue, while the soft band and the glow go straight to SDL, so the queue is flushed before those
 * to keep the stacking order. Noise comes from hashes of a seed, so the same material values give
 * the same picture.
 */
#include "frontend/sdl/ScreenEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include <SDL.h>

#include "economy/SoftCurrencyIcon.h"
#include "meta/WorldSetup.h"
#include "battle/ScreenEffectViews.h"
#include "economy/CoinsManager.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Scene.h"
#include "frontend/sdl/Painter.h"
#include "frontend/sdl/SceneRenderer.h"
#include "frontend/sdl/SpriteArt.h"
#include "frontend/sdl/Viewport.h"

namespace ok {
namespace {

using art::Hash01;

// The five tables run in parallel: index g names the same glitch in each, and index 0 has no digit
// in its name.
constexpr std::array<std::string_view, 4> kPower{"_Power", "_Power1", "_Power2", "_Power3"};
constexpr std::array<std::string_view, 4> kPosX{"_GlitchPosX", "_GlitchPosX1", "_GlitchPosX2", "_GlitchPosX3"};
constexpr std::array<std::string_view, 4> kPosY{"_GlitchPosY", "_GlitchPosY1", "_GlitchPosY2", "_GlitchPosY3"};
constexpr std::array<std::string_view, 4> kRadiusX{"_RadiusX", "_RadiusX1", "_RadiusX2", "_RadiusX3"};
constexpr std::array<std::string_view, 4> kRadiusY{"_RadiusY", "_RadiusY1", "_RadiusY2", "_RadiusY3"};

constexpr int kInterlaceLines = 40;
constexpr int kNoiseStrips = 3;
constexpr int kDashesPerStrip = 12;
constexpr int kGlitchSlices = 3;

// Non-finite input gives 0, even positive infinity; std::clamp alone would let NaN through into
// the geometry.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
// Floor rather than truncation makes negatives wrap too: -0.25 becomes 0.75. Non-finite input
// lands in the middle.
float Wrap01(float v) { return std::isfinite(v) ? v - std::floor(v) : 0.5f; }

SDL_Color ToSdl(Color c, float alpha) {
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha)};
}

// Looks at direct children and returns the first match; the pointer is borrowed from the parent.
const GameObject* ChildNamed(const GameObject& parent, std::string_view name) {
    for (const auto& child : parent.Children()) {
        if (child->Name() == name) return child.get();
    }
    return nullptr;
}

// The view's material while its effect plays (the view is active only then).
const Material* LiveMaterial(const GameObject* view) {
    // Accepts null so that a ChildNamed lookup that found nothing can be passed straight in.
    if (view == nullptr || !view->ActiveSelf() || view->IsDestroyPending()) return nullptr;
    return view->GetComponent<Material>();
}

// Short flecks of tape noise along one row.
void Dashes(Painter& p, uint32_t seed, float y0, float y1, float w, int count, float alpha) {
    // Each dash takes three consecutive hash keys (place, length, brightness), so no two dashes
    // share a value. With w = 1000 a dash is 15 to 175 long and may run past the right edge.
    // Brighter dashes are also more opaque.
    for (int i = 0; i < count; ++i) {
        const auto n = static_cast<uint32_t>(i);
        const float x = Hash01(seed, n * 3u) * w;
        const float len = w * (0.015f + 0.16f * Hash01(seed, n * 3u + 1u));
        const float b = 0.55f + 0.45f * Hash01(seed, n * 3u + 2u);
        p.Rect(x, y0, x + len, y1, Color(b, b, b, alpha * (0.45f + 0.55f * b)));
    }
}

// A soft horizontal band: clear at its top and bottom, `color` in its middle.
void SoftBand(SDL_Renderer* sdl, float w, float y0, float y1, Color color, float alpha) {
    // Calls SDL directly, past the Painter's queue, so the caller flushes first or shapes queued
    // earlier would land on top. The clear vertices keep the band's own colour at alpha 0, so the
    // fade does not darken towards its edges.
    const float ym = (y0 + y1) * 0.5f;
    const SDL_Color clear = ToSdl(color, 0.0f), full = ToSdl(color, alpha);
    const std::array<SDL_Vertex, 6> v{{
        {{0, y0}, clear, {0, 0}}, {{w, y0}, clear, {0, 0}}, {{0, ym}, full, {0, 0}},
        {{w, ym}, full, {0, 0}},  {{0, y1}, clear, {0, 0}}, {{w, y1}, clear, {0, 0}},
    }};
    // Two triangles for the upper half and two for the lower, sharing the middle vertices 2 and 3.
    static constexpr std::array<int, 12> kIndices{0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4};
    SDL_RenderGeometry(sdl, nullptr, v.data(), static_cast<int>(v.size()), kIndices.data(), static_cast<int>(kIndices.size()));
}

}  // namespace

void ScreenEffects::Draw(const Scene& scene, SceneRenderer& renderer, Painter& painter, const Viewport& view, float time) {
    const GameObject* root = nullptr;
    // A root waiting to be destroyed is passed over, so a fresh one of the same name is found
    // instead.
    for (const auto& r : scene.Roots()) {
        if (r->Name() == ScreenEffectViews::RootName && !r->IsDestroyPending()) {
            root = r.get();
            break;
        }
    }
    if (root == nullptr || !root->ActiveSelf()) return;
    DrawCoins(renderer, painter, view, time);
    if (const Material* m = LiveMaterial(ChildNamed(*root, ScreenEffectViews::RewindName))) DrawRewind(*m, renderer, painter, view);
    if (const Material* m = LiveMaterial(ChildNamed(*root, ScreenEffectViews::EdgeFlashName))) DrawEdgeFlash(*m, painter, view);
    // DrawCoins leaves the last coin's transform set, so the painter is handed back with a plain
    // transform, no colour change and an empty queue.
    painter.ResetColorMod();
    painter.SetTransform(Affine{});
    painter.Flush();
}

void ScreenEffects::DrawCoins(SceneRenderer& renderer, Painter& painter, const Viewport& view, float time) {
    const CoinsManager& coins = CoinsManager::Get();
    // Pairs each pool with its art; the soft coin's picture depends on the current world.
    const struct {
        std::span<const FlyingCoin> sprites;
        std::string_view art;
    } pools[] = {{coins.SoftCoinSprites(), SoftCurrencyCoinArt(WorldSetup::WorldIndex())},
                 {coins.HardCoinSprites(), "fx/RainbowCookie"},
                 {coins.CupcakeSprites(), "fx/Cupcake"}};
    painter.ResetColorMod();
    ArtContext ctx;
    ctx.painter = &painter;
    ctx.time = time;
    for (const auto& pool : pools) {
        ctx.id = pool.art;
        for (std::size_t i = 0; i < pool.sprites.size(); ++i) {
            const FlyingCoin& coin = pool.sprites[i];
            // Written as a negated comparison so that a NaN scale is skipped along with zero and
            // negative ones.
            if (!coin.active || !(coin.scale > 0.0f)) continue;
            // The pools hold canvas positions; the coin is drawn like an interface image there.
            painter.SetTransform(view.CanvasToPicture() * Affine::Translation(coin.position));
            // A scale of 0.5 gives a coin 150 canvas units wide.
            const float size = CoinCanvasSize * coin.scale;
            ctx.size = {size, size};
            // The offset comes from the pool slot, not from a count of active coins, so a coin
            // keeps its rhythm when others land while neighbours stay out of step.
            ctx.phase = static_cast<float>(i) * 0.7f;
            renderer.Art().Draw(pool.art, ctx);
        }
    }
}

// Builds the look from back to front: veil, interlace, tracking bar, noise strips, glitches, foot
// noise, caption. Intensity scales the opacity of each layer, so the whole look fades in and out
// together.
void ScreenEffects::DrawRewind(const Material& m, SceneRenderer& renderer, Painter& p, const Viewport& view) {
    const float intensity = Clamp01(m.GetFloat("_EffectIntensity", 0.0f));
    if (intensity <= 0.0f) return;
    SDL_Renderer* sdl = p.Renderer();
    const float w = static_cast<float>(view.Picture().w), h = static_cast<float>(view.Picture().h);
    const float px = std::max(1.0f, h / 960.0f);  // one pixel of the default window
    const float offset = std::isfinite(m.GetFloat("_InterlaceOffset")) ? m.GetFloat("_InterlaceOffset") : 0.0f;
    const float noiseIndex = m.GetFloat("_NoiseIndex", 0.0f);
    // Clamped before the cast, because converting a negative or huge float to an unsigned integer
    // is undefined. The fraction is dropped, so 12.0 to 12.9 show one pattern and 13 brings the
    // next.
    const auto noise = static_cast<uint32_t>(std::isfinite(noiseIndex) ? std::clamp(noiseIndex, 0.0f, 1.0e6f) : 0.0f);
    p.ResetColorMod();
    p.SetTransform(Affine{});

    // Washed-out colour: a cool grey veil over everything takes the saturation down.
    p.Rect(0, 0, w, h, Color(0.40f, 0.42f, 0.50f, 0.32f * intensity));

    // Interlace: dark lines rolling down the picture.
    const float spacing = h / static_cast<float>(kInterlaceLines);
    // Kept within one spacing, as the lines repeat at that distance. At h = 960 the spacing is 24
    // and an offset of 1 rolls them by 2.88.
    const float roll = std::fmod(offset * spacing * 0.12f, spacing);
    // Starts one line above the picture, so the gap that opens at the top as the lines roll down
    // is filled.
    for (int i = -1; i < kInterlaceLines; ++i) {
        const float y = roll + static_cast<float>(i) * spacing;
        p.Rect(0, y, w, y + 2.0f * px, Color(0.04f, 0.04f, 0.1f, 0.32f * intensity));
        p.Rect(0, y + spacing * 0.5f, w, y + spacing * 0.5f + px, Color(1.0f, 1.0f, 1.0f, 0.06f * intensity));
    }

    // The tracking bar: a wide bright band of noise rolling up the screen.
    const float barH = h * 0.1f;
    // The bar's centre travels from one bar height below the picture to one above it, so the jump
    // back happens out of sight. At h = 960 it goes from 1056 to -96, a path of 1152 covered in 40
    // units of offset.
    const float barY = h + barH - std::fmod(offset * 0.03f * h, h + 2.0f * barH);
    // The veil and lines still queued must reach the target before SoftBand draws directly.
    p.Flush();
    SoftBand(sdl, w, barY - barH * 0.5f, barY + barH * 0.5f, Color(0.92f, 0.92f, 1.0f, 1.0f), 0.3f * intensity);
    Dashes(p, noise * 7u + 1u, barY - 2.0f * px, barY + 2.0f * px, w, kDashesPerStrip, 0.7f * intensity);

    // Noise strips: thin rows of snow that jump to a new place with each pattern; they grow and
    // shrink with the effect.
    for (int s = 0; s < kNoiseStrips; ++s) {
        const auto k = static_cast<uint32_t>(s);
        // The key ranges 100, 200, 300, 400 and 500 keep the uses of one noise value apart;
        // reusing a range would make two features move together.
        const float y = Hash01(noise, 100u + k) * h;
        // At full intensity and px = 1 the half height lies between 3 and 12.
        const float half = (3.0f + 9.0f * Hash01(noise, 200u + k)) * px * intensity;
        p.Rect(0, y - half, w, y + half, Color(0.55f, 0.55f, 0.6f, 0.22f * intensity));
        Dashes(p, noise * 31u + k, y - half, y + half, w, kDashesPerStrip, 0.8f * intensity);
    }

    // Glitches: torn bands whose slices slip sideways, the colours parting at their ends (red one
    // way, cyan the other). Slices are laid out first so each blend mode is one batch.
    struct Slice {
        float x0, x1, y0, y1, fringe, streak;
    };
    // Sized for every glitch with all its slices, 4 * 3 = 12; sliceCount tells how many are
    // filled.
    std::array<Slice, kPower.size() * kGlitchSlices> slices{};
    std::size_t sliceCount = 0;
    for (std::size_t g = 0; g < kPower.size(); ++g) {
        // A material without this glitch's power property has no such glitch.
        if (!m.HasProperty(kPower[g])) continue;
        const float power = std::clamp(std::isfinite(m.GetFloat(kPower[g])) ? m.GetFloat(kPower[g]) : 0.0f, 0.0f, 3.0f);
        // The material's y grows upwards and the picture's downwards, so 0.25 lands at three
        // quarters of the height.
        const float cy = (1.0f - Wrap01(m.GetFloat(kPosY[g]))) * h;
        const float cx = Wrap01(m.GetFloat(kPosX[g])) * w;
        // Minimum sizes keep a glitch visible when its radius is zero or not finite.
        const float hy = std::max(3.0f * px, Clamp01(m.GetFloat(kRadiusY[g])) * h);
        const float hx = std::max(0.15f * w, Clamp01(m.GetFloat(kRadiusX[g])) * w);
        // With w = 540, power 1, px = 1 and full intensity the largest slip is 3 + 21.6 = 24.6
        // pixels.
        const float shift = (3.0f * px + power * 0.04f * w) * intensity;
        const float sliceH = 2.0f * hy / static_cast<float>(kGlitchSlices);
        for (int k = 0; k < kGlitchSlices; ++k) {
            // Steps of 16 leave room for the slice number, so keys stay unique while there are at
            // most 16 slices: glitch 1, slice 2 gives 18.
            const auto key = static_cast<uint32_t>(g * 16 + static_cast<std::size_t>(k));
            const float slip = (Hash01(noise, 400u + key) * 2.0f - 1.0f) * shift;
            Slice& sl = slices[sliceCount++];
            sl.y0 = cy - hy + sliceH * static_cast<float>(k);
            sl.y1 = sl.y0 + sliceH;
            sl.x0 = std::max(0.0f, cx - hx + slip);
            sl.x1 = std::min(w, cx + hx + slip);
            sl.fringe = std::max(2.0f * px, shift * 0.5f);
            sl.streak = sl.y0 + sliceH * Hash01(noise, 500u + key);
        }
    }
    for (std::size_t i = 0; i < sliceCount; ++i) {
        const Slice& sl = slices[i];
        p.Rect(sl.x0, sl.y0, sl.x1, sl.y1, Color(0.05f, 0.02f, 0.12f, 0.14f * intensity));
    }
    p.Flush();
    // Flushed on both sides of the additive pass, so the dark slices before it and the white
    // streaks after it keep normal blending.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_ADD);
    for (std::size_t i = 0; i < sliceCount; ++i) {
        const Slice& sl = slices[i];
        // Faint red and cyan copies overlap across the slice, and the two stronger rectangles
        // below fill the ends where the copies stick out.
        p.Rect(sl.x0 - sl.fringe, sl.y0, sl.x1 - sl.fringe, sl.y1, Color(0.7f, 0.05f, 0.15f, 0.22f * intensity));
        p.Rect(sl.x0 + sl.fringe, sl.y0, sl.x1 + sl.fringe, sl.y1, Color(0.05f, 0.55f, 0.7f, 0.22f * intensity));
        p.Rect(sl.x0 - sl.fringe, sl.y0, sl.x0, sl.y1, Color(0.9f, 0.1f, 0.2f, 0.55f * intensity));
        p.Rect(sl.x1, sl.y0, sl.x1 + sl.fringe, sl.y1, Color(0.1f, 0.8f, 0.95f, 0.55f * intensity));
    }
    p.Flush();
    // Must be restored here: DrawEdgeFlash sends untextured geometry, which uses the renderer's
    // current blend mode.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    for (std::size_t i = 0; i < sliceCount; ++i) {
        const Slice& sl = slices[i];
        p.Rect(sl.x0, sl.streak, sl.x1, sl.streak + px, Color(1.0f, 1.0f, 1.0f, 0.4f * intensity));
    }

    // Head-switching noise: the bottom rows smear sideways.
    const float foot = h * 0.035f;
    // Each row overlaps the next by px to hide seams. The slip runs from -0.036 w to 0.084 w, so
    // the smear leans to the right.
    for (int i = 0; i < 5; ++i) {
        const auto n = static_cast<uint32_t>(i);
        const float y0 = h - foot + foot * static_cast<float>(i) / 5.0f;
        const float slip = (Hash01(noise, 300u + n) - 0.3f) * 0.12f * w;
        p.Rect(slip, y0, w + slip, y0 + foot / 5.0f + px, Color(0.1f, 0.1f, 0.14f, 0.55f * intensity));
    }
    Dashes(p, noise * 13u + 5u, h - foot, h, w, kDashesPerStrip / 2, 0.7f * intensity);

    // The recorder's own caption.
    const float text = h * 0.035f;
    const float ox = w * 0.07f, oy = h * 0.19f;
    const Color ink(1.0f, 1.0f, 1.0f, 0.9f * intensity);
    // Two triangles pointing left, each 0.7 of the text size wide and set that far apart, so they
    // touch.
    for (int i = 0; i < 2; ++i) {
        const float x = ox + static_cast<float>(i) * text * 0.7f;
        p.Triangle({x, oy + text * 0.5f}, {x + text * 0.7f, oy}, {x + text * 0.7f, oy + text}, ink);
    }
    p.Flush();
    // The symbol ends at 1.4 text sizes, so starting at 1.7 leaves a small gap. The box is 1.2
    // high and raised by 0.1, which centres it on the triangles.
    renderer.DrawLabel("REWIND", text, ink, ox + text * 1.7f, oy - text * 0.1f, w * 0.5f, text * 1.2f, -1);
}

// Works in picture pixels and ignores the painter's transform, since its vertices go straight to
// SDL.
void ScreenEffects::DrawEdgeFlash(const Material& m, Painter& p, const Viewport& view) {
    const float amount = Clamp01(m.GetFloat("_EdgeFlash", 0.0f));
    if (amount <= 0.0f) return;
    const Color color = m.GetColor("_EdgeFlashColor", Color(0.93f, 0.07f, 0.05f, 1.0f));
    const float w = static_cast<float>(view.Picture().w), h = static_cast<float>(view.Picture().h);
    // Taken from the shorter side so the glow is equally deep on all four edges: 108 pixels for
    // 540 by 960.
    const float inset = 0.2f * std::min(w, h);
    // Three nested rectangles: the glow is strongest at the edge and gone a fifth of the way in.
    const std::array<float, 3> insets{0.0f, inset * 0.3f, inset};
    const std::array<float, 3> alphas{0.85f * amount, 0.42f * amount, 0.0f};
    std::array<SDL_Vertex, 12> v{};
    for (std::size_t ring = 0; ring < 3; ++ring) {
        const float d = insets[ring];
        const SDL_Color c = ToSdl(color, alphas[ring]);
        v[ring * 4 + 0] = {{d, d}, c, {0, 0}};
        v[ring * 4 + 1] = {{w - d, d}, c, {0, 0}};
        v[ring * 4 + 2] = {{w - d, h - d}, c, {0, 0}};
        v[ring * 4 + 3] = {{d, h - d}, c, {0, 0}};
    }
    std::array<int, 48> indices{};
    std::size_t n = 0;
    for (int ring = 0; ring < 2; ++ring) {
        // Joins each ring to the next with one quad per side, the modulo closing the loop: ring 0,
        // side 3 gives triangles 3, 0, 4 and 3, 4, 7. That makes 2 * 4 * 6 = 48 indices, and the
        // middle of the picture stays untouched.
        for (int side = 0; side < 4; ++side) {
            const int oi = ring * 4 + side, oj = ring * 4 + (side + 1) % 4;
            const int ii = oi + 4, ij = oj + 4;
            for (int index : {oi, oj, ij, oi, ij, ii}) indices[n++] = index;
        }
    }
    p.Flush();
    SDL_RenderGeometry(p.Renderer(), nullptr, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(n));
}

}  // namespace ok
