/*
 * Paints one frame of a scene: Render walks the object tree into lists of world sprites, overlays
 * and UI items, sorts the first two by depth, and draws from the backdrop forward to the UI. Two
 * shortcuts save work. The farthest ground sprites can be kept with the backdrop in one
 * picture-sized texture, repainted when its signature changes, and other art can be blitted from a
 * cache of ready-made pictures. When either declines, the same art functions draw the shapes
 * directly. The lists hold plain pointers to scene objects, so the scene must not lose objects
 * while Render runs.
 */
#include "frontend/sdl/SceneRenderer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>

#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/HealthBar.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/ParticleEmitter.h"
#include "engine/PostEffects.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TextColorTags.h"

namespace ok {

namespace {

using art::Alpha;
using art::Hex;
using art::Shade;

constexpr uint8_t kSprite = 0, kText = 1, kBar = 2;
const Color kTextOutline = Hex(0x3B2412);
const Color kTextHalo = Hex(0xFFF6E6);
const Color kDisabledGrey = Hex(0x9A948E);
constexpr float kButtonPadX = 0.07f, kButtonPadY = 0.1f;

// Scale acts first, then rotation, then translation, so an object turns and grows about its own
// origin. Depth is not part of the matrix; Collect adds it up separately.
Affine LocalAffine(const Transform& t) {
    const Vec3 p = t.LocalPosition();
    const Vec3 s = t.LocalScale();
    return Affine::Translation(p.XY()) * Affine::Rotation(t.LocalRotation()) * Affine::Scaling(s.x, s.y);
}

// Alpha is ignored, so a white sprite that is fading still counts as uncoloured.
bool IsWhite(Color c) { return c.r >= 0.999f && c.g >= 0.999f && c.b >= 0.999f; }

// Hashing the registry slot gives an object the same phase on every frame, while neighbours
// animate out of step. The factor is 2π, which DrawPicture divides out again to get a share of a
// period.
float PhaseOf(const GameObject& o) { return art::Hash01(o.RegistrySlot(), 7u) * 6.2831853f; }

}  // namespace

// Words are matched anywhere in the name and with exact case, and the station words are tried
// first, so "space_jungle" gives Station. "none" must be the whole name. Whatever matches nothing,
// an empty name included, falls to Kitchen.
Backdrop BackdropForTheme(std::string_view theme) {
    auto has = [&](std::string_view w) { return theme.find(w) != std::string_view::npos; };
    if (has("station") || has("space") || has("snack") || has("Station")) return Backdrop::Station;
    if (has("jungle") || has("Jungle") || has("jurassic")) return Backdrop::Jungle;
    if (theme == "none") return Backdrop::None;
    return Backdrop::Kitchen;
}

SceneRenderer::SceneRenderer(Painter& painter, TextCache& text) : painter_(painter), text_(text) {
    world_.reserve(2048);
    overlays_.reserve(1024);
    ui_.reserve(1024);
}

SceneRenderer::~SceneRenderer() { CloseCaches(); }

// Closing first lets this be called again with another renderer: textures belong to the renderer
// that made them and cannot be carried over.
bool SceneRenderer::OpenCaches(SDL_Renderer* renderer) {
    CloseCaches();
    return cache_.Open(renderer);
}

// Must run while the SDL renderer still exists, because destroying a renderer frees its textures
// too. Resetting the size and signature makes the next DrawGround create and repaint the layer.
void SceneRenderer::CloseCaches() {
    if (ground_ != nullptr) SDL_DestroyTexture(ground_);
    ground_ = nullptr;
    groundW_ = groundH_ = 0;
    groundSignature_ = 0;
    cache_.Close();
}

void SceneRenderer::Collect(const GameObject& o, const Affine& parent, float parentZ, float dt, bool pressed) {
    // Returning here drops the whole subtree, so children of an inactive or dying object are not
    // drawn either.
    if (!o.ActiveSelf() || o.IsDestroyPending()) return;
    const Affine world = parent * LocalAffine(o.GetTransform());
    const float z = parentZ + o.GetTransform().LocalPosition().z;
    // Being pressed is handed down to the children, but the flag is a by-value parameter, so
    // siblings are unaffected.
    pressed = pressed || &o == pressed_;
    if (o.GetComponent<RectTransform>() != nullptr) {
        // UI items are never sorted: the walk adds a parent before its children, and that order is
        // the paint order, so children cover their parent.
        ui_.push_back({&o, pressed});
    } else {
        if (const Sprite* s = o.GetComponent<Sprite>(); s != nullptr && s->IsEnabled()) {
            // The running sequence number records the walk order, which the sort in Render needs
            // for its last tie-break.
            world_.push_back({&o, world, z, s->order, sequence_++, kSprite});
        }
        if (const HealthBar* hb = o.GetComponent<HealthBar>(); hb != nullptr && hb->IsEnabled()) {
            overlays_.push_back({&o, world, z, 0, sequence_++, kBar});
        }
        if (const Text* t = o.GetComponent<Text>(); t != nullptr && t->IsEnabled() && !t->value.empty()) {
            overlays_.push_back({&o, world, z, 1, sequence_++, kText});
        }
        if (const ParticleEmitter* pe = o.GetComponent<ParticleEmitter>(); pe != nullptr) {
            particles_.Observe(*pe, Vec3(world.tx, world.ty, z), dt);
        }
    }
    for (const auto& child : o.Children()) Collect(*child, world, z, dt, pressed);
}

void SceneRenderer::Render(const Scene& scene, const Viewport& view, float time, float dt) {
    world_.clear();
    overlays_.clear();
    ui_.clear();
    sequence_ = 0;
    picture_ = view.Picture();
    // Emitters are observed during the walk below, so the particle frame has to begin before it
    // and Update has to come after it.
    particles_.BeginFrame();
    for (const auto& root : scene.Roots()) Collect(*root, Affine{}, 0.0f, dt, false);
    particles_.Update(dt);

    // Far to near (larger z first), then by sorting order, then as found in the hierarchy.
    auto farFirst = [](const WorldItem& a, const WorldItem& b) {
        if (a.z != b.z) return a.z > b.z;
        if (a.order != b.order) return a.order < b.order;
        // std::sort is not stable, so without this last comparison sprites of equal depth and
        // order could swap places between frames and flicker.
        return a.sequence < b.sequence;
    };
    std::sort(world_.begin(), world_.end(), farFirst);
    std::sort(overlays_.begin(), overlays_.end(), farFirst);

    painter_.ResetColorMod();
    cache_.BeginFrame();
    // This counter is the clock for the ground layer: the steady delay, the repaint window and the
    // pause are all measured in these frames.
    ++groundFrame_;
    const Affine& toPicture = view.WorldToPicture();
    // Needs the sorted list, because the ground items are counted as an unbroken run from its far
    // end.
    const std::size_t ground = GroundItems();
    if (ground > 0 && DrawGround(ground, view, time)) {
        // The backdrop, every under-layer and the steady ground sprites are in the layer; ground
        // that keeps changing (a pulsing spot) is drawn as shapes over it.
        const bool wasEnabled = cachesEnabled_;
        // With the flag off, DrawSprite takes the shape path, so ground that changes constantly
        // does not fill the sprite cache with pictures of passing looks. It is restored before the
        // remaining sprites, which should use the cache.
        cachesEnabled_ = false;
        for (std::size_t i = 0; i < ground; ++i) {
            if (groundLive_[i] != 0) DrawSprite(world_[i], toPicture, time, false);
        }
        cachesEnabled_ = wasEnabled;
        for (std::size_t i = ground; i < world_.size(); ++i) DrawSprite(world_[i], toPicture, time, false);
    } else {
        DrawBackdrop(view, time);
        // Under-layers get a full pass of their own, so that the under-layer of a near sprite
        // cannot cover a farther sprite.
        for (const WorldItem& item : world_) DrawSprite(item, toPicture, time, true);
        for (const WorldItem& item : world_) DrawSprite(item, toPicture, time, false);
    }
    painter_.ResetColorMod();
    particles_.Draw(painter_, toPicture);
    for (const WorldItem& item : overlays_) {
        if (item.kind == kBar) DrawHealthBar(item, toPicture);
    }
    // A second pass over the same list puts the texts above the bars, even where a bar is nearer
    // than a text.
    for (const WorldItem& item : overlays_) {
        if (item.kind == kText) DrawWorldText(item, toPicture, view.PixelsPerCanvasUnit());
    }
    DrawBlurWash(view);
    // The UI follows the wash so that panels keep their own colours while the battle behind them
    // is dimmed.
    for (const UiItem& item : ui_) DrawUi(item, view, time);
    painter_.ResetColorMod();
    painter_.Flush();
}

// A panel that blurs the battle pushes it back behind a soft, warm wash that fades in and out
// with the blur (a real blur would cost a second pass over the whole picture every frame).
void SceneRenderer::DrawBlurWash(const Viewport& view) {
    const float blur = PostEffects::Get().blur;
    // The negated test also leaves when blur is not a number.
    if (!(blur > 0.01f)) return;
    const float w = static_cast<float>(view.Picture().w), h = static_cast<float>(view.Picture().h);
    const Vec2 tl = view.PictureToWorld({0, 0});
    const Vec2 br = view.PictureToWorld({w, h});
    painter_.ResetColorMod();
    painter_.SetTransform(view.WorldToPicture());
    // World y grows upwards and picture y downwards, so the bottom right corner supplies the lower
    // y. A blur of 0.5 gives an alpha of 0.21, and anything from 1 upwards stays at 0.42.
    painter_.Rect(tl.x, br.y, br.x, tl.y, Color{0.16f, 0.09f, 0.05f, 0.42f * std::min(blur, 1.0f)});
}

void SceneRenderer::DrawBackdrop(const Viewport& view, float time) {
    if (backdrop_ == Backdrop::None) return;
    const float w = static_cast<float>(view.Picture().w), h = static_cast<float>(view.Picture().h);
    painter_.SetTransform(Affine{});
    painter_.ResetColorMod();
    // Visible world rectangle.
    const Vec2 tl = view.PictureToWorld({0, 0});
    const Vec2 br = view.PictureToWorld({w, h});
    painter_.SetTransform(view.WorldToPicture());
    const float tile = 0.625f;
    // Rounding down to a whole tile starts the pattern at or before the visible edge, so no bare
    // strip shows. With a left edge at -3.0, -3.0 / 0.625 is -4.8, which floors to -5 and starts
    // the tiles at -3.125.
    const float x0 = std::floor(tl.x / tile) * tile, y0 = std::floor(br.y / tile) * tile;
    Color base, alt, accent;
    switch (backdrop_) {
        case Backdrop::Station:
            base = Hex(0x2C3E57);
            alt = Hex(0x34495E);
            accent = Hex(0x5D7A99);
            break;
        case Backdrop::Jungle:
            base = Hex(0x4E7D3A);
            alt = Hex(0x5B8C45);
            accent = Hex(0x8DB255);
            break;
        default:
            base = Hex(0xF6E3C8);
            alt = Hex(0xF2C9B4);
            accent = Hex(0xE8A891);
            break;
    }
    painter_.Rect(tl.x - 1, br.y - 1, br.x + 1, tl.y + 1, base);
    int row = 0;
    for (float y = y0; y < tl.y; y += tile, ++row) {
        int col = 0;
        for (float x = x0; x < br.x; x += tile, ++col) {
            const bool odd = ((row + col) & 1) != 0;
            if (backdrop_ == Backdrop::Kitchen) {
                // Gingham tablecloth: stripes cross into darker squares.
                if (row % 2 == 0 && col % 2 == 0) painter_.Rect(x, y, x + tile, y + tile, accent);
                else if (row % 2 == 0 || col % 2 == 0) painter_.Rect(x, y, x + tile, y + tile, alt);
            } else if (backdrop_ == Backdrop::Station) {
                if (odd) painter_.Rect(x + 0.02f, y + 0.02f, x + tile - 0.02f, y + tile - 0.02f, alt);
                painter_.Circle({x + 0.08f, y + 0.08f}, 0.025f, accent);
            } else {
                if (odd) painter_.Rect(x, y, x + tile, y + tile, alt);
                // The tile's indices are hashed instead of drawing a random number, so the marks
                // do not jump about from frame to frame. Different seeds keep the choice of tile
                // and the angle independent.
                if (art::Hash01(static_cast<uint32_t>(row * 131 + col), 3u) < 0.3f) {
                    const float a = art::Hash01(static_cast<uint32_t>(row * 131 + col), 5u) * 180.0f;
                    painter_.Ellipse({x + tile * 0.5f, y + tile * 0.5f}, 0.2f, 0.07f, Alpha(accent, 0.8f), a);
                }
            }
        }
    }
    if (backdrop_ == Backdrop::Station) {
        // Star positions are hashed from the index and spread over the visible rectangle, so they
        // stay put on the screen. Only size and alpha follow the time: tw runs from 0 to 1, taking
        // the radius from 0.02 to 0.035 and the alpha from 0.35 to 0.75. This twinkle is why
        // GroundItems refuses a layer for the station.
        for (uint32_t i = 0; i < 40; ++i) {
            const Vec2 at{tl.x + (br.x - tl.x) * art::Hash01(i, 1u), br.y + (tl.y - br.y) * art::Hash01(i, 2u)};
            const float tw = 0.5f + 0.5f * std::sin(time * 2.0f + static_cast<float>(i));
            painter_.Circle(at, 0.02f + 0.015f * tw, Alpha(Color::White(), 0.35f + 0.4f * tw));
        }
    }
    // A soft vignette keeps the eye on the middle.
    painter_.SetTransform(Affine{});
    painter_.RadialGradient({w * 0.5f, h * 0.5f}, w * 0.85f, h * 0.72f, Color(0, 0, 0, 0), Color(0.15f, 0.07f, 0.02f, 0.35f));
}

std::size_t SceneRenderer::GroundItems() const {
    // Zero tells Render to draw everything the ordinary way. That is the answer when caches are
    // off, when the backdrop moves with time, and while DrawGround has paused the layer for
    // changing too often.
    if (!cachesEnabled_ || !cache_.Enabled() || backdrop_ == Backdrop::Station || groundFrame_ < groundPausedUntil_) return 0;
    std::size_t count = 0;
    while (count < world_.size() && art_.Find(world_[count].object->GetComponent<Sprite>()->id).ground) ++count;
    // Under-layers are drawn beneath every sprite: the layer can only hold them all.
    for (std::size_t i = count; i < world_.size(); ++i) {
        // The layer's signature covers only the first count items. An under-layer owned by a later
        // sprite could therefore move without causing a repaint, so a single one turns the layer
        // off for this frame.
        if (art_.Find(world_[i].object->GetComponent<Sprite>()->id).under != nullptr) return 0;
    }
    return count;
}

namespace {

// The running hash goes in and comes out, so calls can be chained, and their order matters. Raw
// bytes are compared in effect: 0.0 and -0.0 hash differently, which costs at worst a needless
// repaint.
uint64_t Fnv(uint64_t h, const void* data, std::size_t bytes) {
    const auto* b = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < bytes; ++i) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

// A changed ground sprite stays out of the layer until it has held still for this many frames.
constexpr uint32_t kSteadyFrames = 30;

}  // namespace

// Condenses the look of one ground sprite into a number that GroundSignature compares with last
// frame's. What is left out of the hash cannot trigger a repaint, so a new property that affects
// steady ground has to be added here.
uint64_t SceneRenderer::GroundItemHash(const WorldItem& item) const {
    const Sprite& s = *item.object->GetComponent<Sprite>();
    const ArtEntry* entry = &art_.Find(s.id);
    uint64_t h = 1469598103934665603ull;
    // The entry's address is hashed, not its contents. It serves as an identity within this run of
    // the program only.
    h = Fnv(h, &entry, sizeof(entry));
    h = Fnv(h, &item.transform, sizeof(Affine));
    h = Fnv(h, &s.size, sizeof(s.size));
    h = Fnv(h, &s.color, sizeof(s.color));
    const bool flips[2] = {s.flipX, s.flipY};
    h = Fnv(h, flips, sizeof(flips));
    h = Fnv(h, s.id.data(), s.id.size());
    if (const Material* m = item.object->GetComponent<Material>()) {
        // The fallback values match those DrawSprite uses, so a property that is not set hashes
        // the same as one set to its default.
        const float looks[3] = {m->GetFloat("_FlashAmount", 0.0f), m->GetFloat("_Alpha", 1.0f), m->GetFloat("_Gold", 0.0f)};
        h = Fnv(h, looks, sizeof(looks));
    }
    return h;
}

// Besides returning the signature, this updates groundLive_, which DrawGround and Render then read
// to decide who draws which item. It should run once per frame, before either of them looks.
uint64_t SceneRenderer::GroundSignature(std::size_t count, const Viewport& view) {
    // Items are remembered by position in the sorted list, not by object. When the count changes
    // the old positions mean nothing, so every item starts again as unseen.
    if (groundHashes_.size() != count) {
        groundHashes_.assign(count, 0);
        groundChanged_.assign(count, 0);
        groundLive_.assign(count, 0);
    }
    uint64_t h = 1469598103934665603ull;
    h = Fnv(h, &backdrop_, sizeof(backdrop_));
    h = Fnv(h, &view.Picture(), sizeof(PixelRect));
    h = Fnv(h, &view.WorldToPicture(), sizeof(Affine));
    for (std::size_t i = 0; i < count; ++i) {
        const uint64_t item = GroundItemHash(world_[i]);
        if (item != groundHashes_[i]) {
            // A first sight counts as steady; a change makes the item live for a while.
            if (groundHashes_[i] != 0) groundChanged_[i] = groundFrame_;
            groundHashes_[i] = item;
        }
        // An item that changes at frame 100 is live through frame 129 and steady again at 130. One
        // that changes more often than that simply stays live.
        groundLive_[i] = groundChanged_[i] != 0 && groundFrame_ - groundChanged_[i] < kSteadyFrames ? 1 : 0;
        // A live item adds a fixed mark instead of its hash, so its further changes leave the
        // signature alone. The layer is repainted when the item turns live, to take it out, and
        // once more when it settles, to put it back.
        const uint64_t mark = groundLive_[i] != 0 ? 0x9E3779B97F4A7C15ull : item;
        h = Fnv(h, &mark, sizeof(mark));
    }
    return h;
}

// Brings the layer up to date and lays it down as the first thing in the picture. On false nothing
// has been drawn, and Render paints the backdrop and all sprites itself.
bool SceneRenderer::DrawGround(std::size_t count, const Viewport& view, float time) {
    SDL_Renderer* sdl = painter_.Renderer();
    const PixelRect& pic = view.Picture();
    if (sdl == nullptr || pic.w <= 0 || pic.h <= 0) return false;
    if (ground_ == nullptr || groundW_ != pic.w || groundH_ != pic.h) {
        if (ground_ != nullptr) SDL_DestroyTexture(ground_);
        ground_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pic.w, pic.h);
        if (ground_ == nullptr) {
            groundW_ = groundH_ = 0;
            return false;
        }
        // The layer is opaque and covers the whole picture, so it can replace the pixels beneath
        // it without blending.
        SDL_SetTextureBlendMode(ground_, SDL_BLENDMODE_NONE);
        groundW_ = pic.w;
        groundH_ = pic.h;
        // A new texture has undefined contents. Clearing the signature forces the repaint below.
        groundSignature_ = 0;
    }
    const uint64_t signature = GroundSignature(count, view);
    if (signature != groundSignature_) {
        // Repainting costs more than drawing directly if it happens all the time. Up to 20
        // repaints are allowed in a window of about 120 frames; the next one pauses the layer for
        // 600. If that falls on frame 1000, GroundItems returns 0 through frame 1599.
        if (groundFrame_ - groundWindowStart_ > 120) {
            groundWindowStart_ = groundFrame_;
            groundRebuildsInWindow_ = 0;
        }
        if (++groundRebuildsInWindow_ > 20) {
            groundPausedUntil_ = groundFrame_ + 600;
            groundRebuildsInWindow_ = 0;
            return false;
        }
        // The painter collects shapes before sending them. Those waiting belong to the current
        // target and would end up in the layer if the target changed first.
        painter_.Flush();
        {
            RenderTargetScope scope(sdl, ground_);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
            const bool wasEnabled = cachesEnabled_;
            cachesEnabled_ = false;  // the layer is drawn from the shapes themselves
            DrawBackdrop(view, time);
            const Affine& toPicture = view.WorldToPicture();
            // This walks the whole list, but GroundItems has already made sure that no sprite
            // beyond the ground run has an under-layer.
            for (const WorldItem& item : world_) DrawSprite(item, toPicture, time, true);
            for (std::size_t i = 0; i < count; ++i) {
                // Live items are left out because Render draws them over the layer on each frame.
                // Painting them here as well would leave a stale copy beneath.
                if (groundLive_[i] == 0) DrawSprite(world_[i], toPicture, time, false);
            }
            cachesEnabled_ = wasEnabled;
            painter_.ResetColorMod();
            // Has to happen inside this block, while the layer is still the render target.
            painter_.Flush();
        }
        // Stored only once the repaint is complete, so the early return above leaves the layer
        // marked as out of date.
        groundSignature_ = signature;
        ++groundRebuilds_;
    }
    painter_.ResetColorMod();
    painter_.Texture(ground_, SDL_FRect{0.0f, 0.0f, static_cast<float>(pic.w), static_cast<float>(pic.h)}, 0.0, Color::White());
    return true;
}

// Draws the art as a cached picture of its pose. False means nothing was drawn and the caller must
// draw the shapes. What goes into the key decides which objects can share a picture, so anything
// that changes the pixels has to be either in the key or applied when blitting.
bool SceneRenderer::DrawPicture(const ArtEntry& entry, const ArtContext& live, const Affine& t, const ColorMod& mod) {
    // These are the lengths of the matrix columns, so rotating or mirroring the object does not
    // alter its scale.
    const float sx = std::hypot(t.a, t.b), sy = std::hypot(t.c, t.d);
    // Specks and huge pieces gain nothing from a picture.
    const float w = sx * live.size.x, h = sy * live.size.y;
    // One side of at least 6 pixels is enough, but both must be under 600: 4 by 10 uses a picture,
    // while 4 by 5 and 640 by 20 are drawn as shapes. The negated tests also turn away sizes that
    // are not numbers.
    if (!(w >= 6.0f || h >= 6.0f) || !(w < 600.0f && h < 600.0f)) return false;
    ArtContext pose = live;
    SpriteKey key;
    // The pose starts as a copy of the live state. The entry's own function may adjust it and
    // returns the number that identifies it in the key.
    key.pose = entry.pose(live, pose);
    // Phase and raw time are not in the key. Left in the pose, they would freeze the moment of
    // whichever object happened to make the shared picture.
    pose.phase = 0.0f;
    pose.fadeApart = true;
    pose.time = 0.0f;
    // A flash lasts a moment: the pose holds still meanwhile rather than keep a flashed copy of
    // every frame.
    const bool flashing = std::lround(math::Clamp01(mod.flash) * 4.0f) > 0;
    if (entry.period > 0.0f && entry.frames > 0 && !flashing) {
        // The object's phase becomes a shift in time, so every object shares the same frames.
        const float cycle = (live.time + live.phase / 6.2831853f * entry.period) / entry.period;
        const float f = cycle - std::floor(cycle);
        // The min keeps the index in range should the product round up to the frame count.
        key.frame = static_cast<uint16_t>(std::min(static_cast<int>(f * static_cast<float>(entry.frames)), entry.frames - 1));
        pose.time = static_cast<float>(key.frame) / static_cast<float>(entry.frames) * entry.period;
    }
    // The draw function's address serves only as an identity here. The id is hashed as well,
    // because one function may draw several ids.
    key.art = reinterpret_cast<const void*>(entry.draw);
    key.id = std::hash<std::string_view>{}(live.id);
    // Sizes enter the key bit for bit, so art whose size keeps changing needs a new picture each
    // time, whereas scale is rounded to steps further down.
    std::memcpy(&key.sizeX, &live.size.x, sizeof(float));
    std::memcpy(&key.sizeY, &live.size.y, sizeof(float));
    auto pack = [](Color c) {
        auto b = [](float v) { return static_cast<uint32_t>(std::lround(math::Clamp01(v) * 255.0f)); };
        // The lowest alpha bit is cleared to make room for the customColor flag. Opaque white
        // without the flag packs to 0xFFFFFFFE and with it to 0xFFFFFFFF.
        return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | (b(c.a) & 0xFEu);
    };
    key.color = pack(live.color) | (live.customColor ? 1u : 0u);
    const float flash = math::Clamp01(mod.flash);
    // Flash strength is rounded to quarters, giving the values 0 to 4: 0.12 becomes 0 and 0.13
    // becomes 1.
    key.flash = static_cast<uint8_t>(std::lround(flash * 4.0f));
    // With no flash the colour is irrelevant, and zeroing it lets objects with different flash
    // colours share a picture.
    key.flashColor = key.flash > 0 ? pack(mod.flashColor) : 0u;
    key.scaleX = static_cast<int8_t>(SpriteCache::ScaleStep(sx));
    key.scaleY = static_cast<int8_t>(SpriteCache::ScaleStep(sy));
    const CachedSprite* picture = cache_.Get(key, entry.draw, pose, mod.flashColor);
    if (picture == nullptr) return false;
    const float fade = entry.fade != nullptr ? entry.fade(live) : 1.0f;
    // Tint, alpha and fade are applied to the finished picture rather than put in the key, so an
    // object that fades out keeps using the same one. The exact transform makes up for the rounded
    // scale.
    SpriteCache::Blit(painter_, *picture, t, mod.tint, mod.alpha * fade);
    return true;
}

void SceneRenderer::DrawSprite(const WorldItem& item, const Affine& toPicture, float time, bool under) {
    const Sprite& s = *item.object->GetComponent<Sprite>();
    const ArtEntry& entry = art_.Find(s.id);
    const ArtFn fn = under ? entry.under : entry.draw;
    if (fn == nullptr) return;
    // The mirroring stands innermost, so it flips the art about its own origin without moving the
    // object.
    const Affine transform = toPicture * item.transform * Affine::Scaling(s.flipX ? -1.0f : 1.0f, s.flipY ? -1.0f : 1.0f);
    ColorMod mod;
    // Opacity travels in the colour modulation, and ctx.color is made opaque below. Passing it in
    // both would apply it twice.
    mod.alpha = s.color.a;
    if (const Material* m = item.object->GetComponent<Material>()) {
        mod.flash = m->GetFloat("_FlashAmount", 0.0f);
        mod.flashColor = m->GetColor("_FlashColor", Color::White());
        mod.alpha *= m->GetFloat("_Alpha", 1.0f);
        // The gold look of a tower whose card is at its top level.
        if (m->GetFloat("_Gold", 0.0f) > 0.0f) mod.tint = Color(1.0f, 0.86f, 0.42f, 1.0f);
    }
    ArtContext ctx;
    ctx.painter = &painter_;
    ctx.size = s.size;
    ctx.color = s.color.WithAlpha(1.0f);
    ctx.customColor = !IsWhite(s.color);
    ctx.time = time;
    ctx.phase = PhaseOf(*item.object);
    ctx.id = s.id;
    if (const Animator* a = item.object->GetComponent<Animator>()) {
        ctx.state = a->CurrentState();
        ctx.stateTime = a->StateTime();
    }
    // Under-layers stay out of the cache because its key and drawing use entry.draw. DrawPicture
    // stands last in the condition since it paints as soon as it is reached.
    if (!under && entry.pose != nullptr && cachesEnabled_ && cache_.Enabled() && DrawPicture(entry, ctx, transform, mod)) return;
    painter_.SetTransform(transform);
    painter_.SetColorMod(mod);
    fn(ctx);
}

void SceneRenderer::DrawHealthBar(const WorldItem& item, const Affine& toPicture) {
    const HealthBar& hb = *item.object->GetComponent<HealthBar>();
    // Bars keep their size and stay level whatever the object's scale or rotation.
    const Vec2 centre = toPicture.Apply(Vec2{item.transform.tx, item.transform.ty} + hb.offset);
    const float k = toPicture.a;
    // At 100 pixels per unit a bar of width 0.8 is 80 by 7.5 pixels. At 40 the height would be 3
    // and is raised to 4, so bars stay visible when zoomed out.
    const float w = std::max(hb.width * k, 4.0f), h = std::max(0.075f * k, 4.0f);
    painter_.ResetColorMod();
    painter_.SetTransform(Affine{});
    const float x0 = centre.x - w * 0.5f, y0 = centre.y - h * 0.5f;
    painter_.RoundRect(x0 - 1.5f, y0 - 1.5f, x0 + w + 1.5f, y0 + h + 1.5f, h * 0.5f + 1.5f, Hex(0x3B2412, 0.85f));
    painter_.RoundRect(x0, y0, x0 + w, y0 + h, h * 0.5f, Hex(0x6E2C1F));
    const float v = hb.Value();
    if (v > 0.0f) {
        // The fill is never narrower than the bar is high, which keeps its rounded ends intact. On
        // the 80 by 7.5 bar, 1% health would be 0.8 pixels and is drawn as 7.5, while zero health
        // draws no fill.
        const float fw = std::max(w * v, h);
        painter_.RoundRect(x0, y0, x0 + fw, y0 + h, h * 0.5f, hb.color);
        painter_.RoundRect(x0 + h * 0.3f, y0 + h * 0.15f, x0 + fw - h * 0.3f, y0 + h * 0.45f, h * 0.15f,
                           Alpha(Shade(hb.color, 1.4f), 0.6f));
    }
}

namespace {

// Glyphs are made at a few fixed sizes and scaled to the exact one, so a label that grows and
// shrinks (a punched damage number) reuses its texture instead of making one per frame.
int LadderSize(float pixelSize) {
    static constexpr int kLadder[] = {8, 10, 12, 14, 16, 18, 20, 24, 28, 32, 36, 40, 48, 56, 64, 72, 80, 96, 112, 128, 160, 192, 256};
    for (int size : kLadder) {
        // Half a pixel of slack avoids jumping a step for a tiny excess: 20.4 uses 20, but 20.6
        // uses 24. Sizes beyond the ladder get its last step.
        if (static_cast<float>(size) >= pixelSize - 0.5f) return size;
    }
    return kLadder[std::size(kLadder) - 1];
}

}  // namespace

void SceneRenderer::BlitText(const TextTexture& tex, float x, float y, float scale, Color color) {
    const float w = static_cast<float>(tex.width) * scale, h = static_cast<float>(tex.height) * scale;
    painter_.ResetColorMod();
    // The outline texture is larger than the fill by outlinePixels on each side, so it starts that
    // much further up and left. It goes first so that the fill covers its middle.
    if (tex.outline != nullptr) {
        const float o = static_cast<float>(tex.outlinePixels) * scale;
        // Light text gets a dark rim, dark text a light one, so both read on any background.
        const float luma = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
        // Green is weighted most: pure green has a luma of 0.59 and gets the dark rim, pure red
        // has 0.3 and gets the light one.
        const Color rim = luma > 0.45f ? kTextOutline : kTextHalo;
        painter_.Texture(tex.outline, SDL_FRect{x - o, y - o, w + 2 * o, h + 2 * o}, 0.0, rim.WithAlpha(color.a * 0.9f));
    }
    painter_.Texture(tex.fill, SDL_FRect{x, y, w, h}, 0.0, color);
}

void SceneRenderer::DrawLabel(std::string_view text, float pixelSize, Color color, float left, float top, float width,
                              float height, int align, float drawScale) {
    // The box is given in final picture pixels. Without a box, width and height are 0 and an align
    // of 0 centres the label on the point (left, top). Negative align means left, positive means
    // right.
    if (!(pixelSize >= 1.0f) || !(drawScale > 0.0f)) return;
    if (HasColorTags(text)) {
        DrawTaggedLabel(text, pixelSize, color, left, top, width, height, align, drawScale);
        return;
    }
    int made = LadderSize(pixelSize);
    // The label's line breaks and size come from fitting it into its box (worked out once per
    // text and box); the glyphs are then made at the ladder size just above and scaled down.
    const bool boxed = width > 0.0f && height > 0.0f;
    // Dividing by drawScale gives the box at full scale, so Fit gets the same question throughout
    // a panel's animation. A box of 100 pixels at drawScale 0.5 is fitted as 200.
    const TextFit* fit = boxed ? &text_.Fit(text, pixelSize, width / drawScale, height / drawScale) : nullptr;
    const std::string_view shown = fit != nullptr ? std::string_view(fit->text) : text;
    if (fit != nullptr && fit->size < pixelSize) made = LadderSize(fit->size);
    const TextTexture* tex = text_.Get(shown, made);
    if (tex == nullptr || tex->fill == nullptr) return;
    // Glyphs are only ever scaled down here: a fitted size of 21 is made at 24 and drawn at 0.875.
    // The cap at 1 applies when the ladder step lies slightly below the wanted size, or when the
    // text is larger than the last step.
    float scale = std::min((fit != nullptr ? fit->size : pixelSize) / static_cast<float>(made), 1.0f);
    // Rounding between the measured and the made glyphs must not let a label spill either.
    scale *= drawScale;
    if (boxed && static_cast<float>(tex->width) * scale > width) scale = width / static_cast<float>(tex->width);
    // The height may exceed the box by 2% before it is reduced, while the width gets no such
    // allowance.
    if (boxed && static_cast<float>(tex->height) * scale > height * 1.02f) scale = height * 1.02f / static_cast<float>(tex->height);
    const float w = static_cast<float>(tex->width) * scale, h = static_cast<float>(tex->height) * scale;
    float x = left + (width - w) * 0.5f;
    if (align < 0) x = left;
    if (align > 0) x = left + width - w;
    const float y = top + (height - h) * 0.5f;
    BlitText(*tex, x, y, scale, color);
}

// The same layout as an untagged label, with each stretch of text drawn in its tag's colour:
// the label is fitted without its tags, then every line is drawn run by run.
void SceneRenderer::DrawTaggedLabel(std::string_view text, float pixelSize, Color color, float left, float top,
                                    float width, float height, int align, float drawScale) {
    // Works in two passes. The first lists a colour per visible byte of the plain text; the second
    // walks the fitted text, counts visible bytes the same way and cuts a piece wherever the
    // colour changes. If "Hi you" has a run starting at 3, the list is two label colours and three
    // run colours, and it still matches after fitting turns the space into a line break.
    const TaggedText tagged = ParseColorTags(text);
    // The colour of each visible character in order: fitting only moves the white space.
    std::vector<Color> inks;
    inks.reserve(tagged.plain.size());
    std::size_t run = 0;
    Color ink = color;
    for (std::size_t i = 0; i < tagged.plain.size(); ++i) {
        // Runs have to be ordered by where they begin. If several begin at the same place, the
        // last one wins.
        while (run < tagged.runs.size() && tagged.runs[run].begin <= i) {
            // The label's own alpha is multiplied in, so coloured stretches fade along with the
            // rest.
            ink = tagged.runs[run].color.WithAlpha(tagged.runs[run].color.a * color.a);
            ++run;
        }
        if (!std::isspace(static_cast<unsigned char>(tagged.plain[i]))) inks.push_back(ink);
    }
    const bool boxed = width > 0.0f && height > 0.0f;
    const TextFit* fit = boxed ? &text_.Fit(tagged.plain, pixelSize, width / drawScale, height / drawScale) : nullptr;
    const std::string_view shown = fit != nullptr ? std::string_view(fit->text) : std::string_view(tagged.plain);
    const float size = fit != nullptr ? fit->size : pixelSize;
    const int made = LadderSize(size);

    struct Piece {
        // The pointers come from separate Get calls and are used only at the end, so textures
        // fetched for one label must stay alive until it is drawn.
        const TextTexture* tex;
        Color ink;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0, height = 0;
    };
    std::vector<Line> lines(1);
    std::size_t visible = 0;
    auto flush = [&](std::string_view piece, Color pieceInk) {
        // Empty stretches add no piece, yet a blank line keeps its entry in lines and with it its
        // height in the layout.
        if (piece.empty()) return;
        const TextTexture* tex = text_.Get(piece, made);
        if (tex == nullptr || tex->fill == nullptr) return;
        lines.back().pieces.push_back({tex, pieceInk});
        lines.back().width += static_cast<float>(tex->width);
        lines.back().height = std::max(lines.back().height, static_cast<float>(tex->height));
    };
    std::size_t start = 0;
    Color pieceInk = inks.empty() ? color : inks.front();
    // Running one step past the last character lets the end of the text flush the final piece just
    // as a line break does.
    for (std::size_t i = 0; i <= shown.size(); ++i) {
        const bool end = i == shown.size();
        if (end || shown[i] == '\n') {
            flush(shown.substr(start, i - start), pieceInk);
            if (!end) lines.emplace_back();
            start = i + 1;
            continue;
        }
        // White space has no colour of its own and stays with the piece before it: in "ab cd" with
        // a change at c, the pieces are "ab " and "cd".
        if (std::isspace(static_cast<unsigned char>(shown[i]))) continue;
        const Color here = visible < inks.size() ? inks[visible] : color;
        ++visible;
        // At the first character of a line there is nothing to flush, so only pieceInk changes.
        if (i > start && (here.r != pieceInk.r || here.g != pieceInk.g || here.b != pieceInk.b || here.a != pieceInk.a)) {
            flush(shown.substr(start, i - start), pieceInk);
            start = i;
        }
        pieceInk = here;
    }
    float widest = 0, total = 0, lineHeight = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
        lineHeight = std::max(lineHeight, line.height);
    }
    // Every line takes the height of the tallest piece, so spacing stays even whatever glyphs a
    // line holds.
    total = lineHeight * static_cast<float>(lines.size());
    if (!(widest > 0.0f) || !(total > 0.0f)) return;
    float scale = std::min(size / static_cast<float>(made), 1.0f) * drawScale;
    // One scale serves all lines, set by the widest, so a long line does not end up in smaller
    // letters than its neighbours.
    if (boxed && widest * scale > width) scale = width / widest;
    if (boxed && total * scale > height * 1.02f) scale = height * 1.02f / total;
    float y = top + (height - total * scale) * 0.5f;
    for (const Line& line : lines) {
        const float w = line.width * scale;
        float x = left + (width - w) * 0.5f;
        if (align < 0) x = left;
        if (align > 0) x = left + width - w;
        for (const Piece& piece : line.pieces) {
            // Pieces can differ in height, so each is centred within the common line height.
            BlitText(*piece.tex, x, y + (lineHeight - static_cast<float>(piece.tex->height)) * 0.5f * scale, scale, piece.ink);
            x += static_cast<float>(piece.tex->width) * scale;
        }
        y += lineHeight * scale;
    }
}

void SceneRenderer::DrawWorldText(const WorldItem& item, const Affine& toPicture, float pixelsPerCanvas) {
    const Text& t = *item.object->GetComponent<Text>();
    const Vec2 at = toPicture.Apply({item.transform.tx, item.transform.ty});
    const float scale = item.transform.Scale();
    // The text follows the object's size but not its rotation, and a scale that is zero or
    // negative counts as 1. Anything under 2 pixels is skipped as unreadable.
    const float px = t.size * pixelsPerCanvas * (scale > 0.0f ? scale : 1.0f);
    if (px < 2.0f) return;
    // No box: a world text is centred on its object and never fitted.
    DrawLabel(t.value, px, t.color, at.x, at.y, 0.0f, 0.0f, 0);
}

// Works out where a label goes and at which scale, for both DrawUi and FitOf. Callers have to
// check that scale is above zero before dividing by it.
SceneRenderer::LabelBox SceneRenderer::LabelBoxOf(const GameObject& o, const Viewport& view) {
    LabelBox box;
    const RectTransform* rt = o.GetComponent<RectTransform>();
    const Text* t = o.GetComponent<Text>();
    if (rt == nullptr || t == nullptr) return box;
    const Rect r = rt->CanvasRect();
    // Canvas y grows upwards, so the top edge is y plus height.
    Vec2 tl = view.CanvasToPicture().Apply({r.x, r.y + r.height});
    const float k = view.PixelsPerCanvasUnit();
    float w = r.width * k, h = r.height * k;
    if (o.GetComponent<Button>() != nullptr) {
        // A label on the button itself keeps clear of its rim.
        tl.x += w * kButtonPadX;
        tl.y += h * kButtonPadY;
        w *= 1.0f - 2.0f * kButtonPadX;
        h *= 1.0f - 2.0f * kButtonPadY;
    }
    // A panel scaling in or out scales its labels with it: the label is fitted to its box at
    // full scale (one fit per text, not one per frame of the animation) and drawn scaled.
    float sx = 1.0f, sy = 1.0f;
    // The walk starts with the object itself, and parents without a RectTransform add nothing to
    // the scale.
    for (const GameObject* p = &o; p != nullptr; p = p->Parent()) {
        if (p->GetComponent<RectTransform>() == nullptr) continue;
        const Vec3 s = p->GetTransform().LocalScale();
        sx *= std::fabs(s.x);
        sy *= std::fabs(s.y);
    }
    box.scale = std::min(sx, sy);
    // Leaves before the divisions below, which a zero scale would break.
    if (!(box.scale > 0.0f)) return box;
    // Letters shrink evenly, so the smaller scale applies to both sides. For a box of 100 by 80
    // with scales 0.5 and 0.8, the result is 100 by 50, centred 15 pixels lower. Divided by 0.5,
    // that gives the full-scale box of 200 by 100.
    box.width = w / sx * box.scale;
    box.height = h / sy * box.scale;
    box.left = tl.x + (w - box.width) * 0.5f;
    box.top = tl.y + (h - box.height) * 0.5f;
    box.pixelSize = t->size * k;
    return box;
}

// Asks for the fit with the same size and full-scale box that DrawLabel uses, so the answer
// describes what is drawn. The result belongs to the text cache. Null means there is no text or no
// room for it.
const TextFit* SceneRenderer::FitOf(const GameObject& o, const Viewport& view) {
    const Text* t = o.GetComponent<Text>();
    const LabelBox box = LabelBoxOf(o, view);
    if (t == nullptr || t->value.empty() || !(box.scale > 0.0f) || !(box.width > 0.0f) || !(box.height > 0.0f)) return nullptr;
    // Colour tags take no room: the label is laid out without them.
    if (HasColorTags(t->value)) {
        return &text_.Fit(StripColorTags(t->value), box.pixelSize, box.width / box.scale, box.height / box.scale);
    }
    return &text_.Fit(t->value, box.pixelSize, box.width / box.scale, box.height / box.scale);
}

void SceneRenderer::DrawDownloadedPicture(const std::shared_ptr<const Picture>& picture, const Rect& r,
                                          const Viewport& view, float alpha) {
    SDL_Texture* texture = pictures_.Get(painter_.Renderer(), picture);
    if (texture == nullptr || picture->width <= 0 || picture->height <= 0) return;
    const Vec2 a = view.CanvasToPicture().Apply({r.x, r.y + r.height});
    const Vec2 b = view.CanvasToPicture().Apply({r.x + r.width, r.y});
    const float boxW = b.x - a.x, boxH = b.y - a.y;
    // The smaller ratio shows the whole picture in its own proportions: 400 by 200 in a box of 100
    // by 100 is drawn as 100 by 50, starting 25 pixels down.
    const float scale = std::min(boxW / static_cast<float>(picture->width), boxH / static_cast<float>(picture->height));
    const float w = static_cast<float>(picture->width) * scale, h = static_cast<float>(picture->height) * scale;
    painter_.ResetColorMod();
    painter_.SetTransform(Affine{});
    painter_.Texture(texture, SDL_FRect{a.x + (boxW - w) * 0.5f, a.y + (boxH - h) * 0.5f, w, h}, 0.0, Color::White().WithAlpha(alpha));
}

void SceneRenderer::DrawUi(const UiItem& item, const Viewport& view, float time) {
    const GameObject& o = *item.object;
    const RectTransform& rt = *o.GetComponent<RectTransform>();
    const Rect r = rt.CanvasRect();
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    const Affine& canvas = view.CanvasToPicture();
    const Image* image = o.GetComponent<Image>();
    const Button* button = o.GetComponent<Button>();
    // A button that cannot be pressed, and everything on it, is washed out to a flat grey, so it
    // reads as unavailable at a glance whatever its colour.
    const Button* owner = button;
    // The nearest button counts, beginning with the object itself, so a label or icon deep inside
    // a disabled button turns grey too.
    for (const GameObject* p = o.Parent(); owner == nullptr && p != nullptr; p = p->Parent()) owner = p->GetComponent<Button>();
    const bool disabled = owner != nullptr && !owner->interactable;
    ColorMod mod;
    if (disabled) {
        mod.flashColor = kDisabledGrey;
        mod.flash = 0.7f;
        mod.tint = Color(0.9f, 0.9f, 0.9f, 1.0f);
    }
    // Children inherit the pressed flag from Collect, but only the object carrying the button is
    // darkened.
    if (item.pressed && button != nullptr && button->interactable) mod.tint = Color(0.85f, 0.82f, 0.8f, 1.0f);
    // Disabled takes precedence, because both looks use the flash fields and the second would
    // overwrite the first. A saturation of 0.25 gives a flash of 0.6.
    if (const Material* m = o.GetComponent<Material>(); m != nullptr && !disabled) {
        // A picture with its colour taken away (a reward still ahead) fades towards the same grey.
        const float saturation = math::Clamp01(m->GetFloat("_Saturation", 1.0f));
        if (saturation < 1.0f) {
            mod.flashColor = kDisabledGrey;
            mod.flash = 0.8f * (1.0f - saturation);
        }
    }
    const float fill = image != nullptr ? math::Clamp01(image->fillAmount) : 1.0f;
    if (image != nullptr && image->IsEnabled() && image->picture) {
        DrawDownloadedPicture(image->picture, r, view, image->color.a);
    } else if (((image != nullptr && image->IsEnabled()) || button != nullptr) && fill > 0.0f) {
        std::string_view id = image != nullptr && image->IsEnabled() ? std::string_view(image->spriteId) : std::string_view("ui/Button");
        const Color color = image != nullptr && image->IsEnabled() ? image->color : Color::White();
        if (id.empty()) id = "ui/Rect";
        bool clipped = false;
        if (fill < 1.0f) {
            // fillAmount crops from the left.
            const Vec2 a = canvas.Apply({r.x, r.y + r.height});
            const Vec2 b = canvas.Apply({r.x + r.width * fill, r.y});
            // Shapes still waiting in the painter belong to earlier items and would be cropped if
            // the clip were set before they were sent.
            painter_.Flush();
            const SDL_Rect clip{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                                std::max(1, static_cast<int>(std::ceil(b.x - a.x))), std::max(1, static_cast<int>(std::ceil(b.y - a.y)))};
            SDL_RenderSetClipRect(painter_.Renderer(), &clip);
            clipped = true;
        }
        mod.alpha = color.a;
        // The origin moves to the middle of the rectangle, since art is drawn around its centre.
        // The rectangle's size goes in through ctx.size, not through the matrix.
        const Affine transform = canvas * Affine::Translation(r.Center());
        ArtContext ctx;
        ctx.painter = &painter_;
        ctx.size = {r.width, r.height};
        ctx.color = color.WithAlpha(1.0f);
        ctx.customColor = !IsWhite(color);
        ctx.time = time;
        ctx.phase = PhaseOf(o);
        ctx.id = id;
        const ArtEntry& entry = art_.Find(id);
        if (entry.pose == nullptr || !cachesEnabled_ || !cache_.Enabled() || !DrawPicture(entry, ctx, transform, mod)) {
            painter_.SetTransform(transform);
            painter_.SetColorMod(mod);
            if (entry.draw != nullptr) entry.draw(ctx);
        }
        if (clipped) {
            // The cropped shapes must be sent while the clip is still in force, and the clip
            // removed before the next item.
            painter_.Flush();
            SDL_RenderSetClipRect(painter_.Renderer(), nullptr);
        }
    }
    if (const Text* t = o.GetComponent<Text>(); t != nullptr && t->IsEnabled() && !t->value.empty()) {
        const LabelBox box = LabelBoxOf(o, view);
        // A panel that has almost shrunk away loses its labels. Leaving here is harmless because
        // the label is the last step.
        if (!(box.scale > 0.01f)) return;
        Color ink = t->color;
        if (disabled) ink = Color(0.93f, 0.92f, 0.9f, 0.8f * ink.a);
        const int align = t->align == TextAlign::Left ? -1 : (t->align == TextAlign::Right ? 1 : 0);
        DrawLabel(t->value, box.pixelSize, ink, box.left, box.top, box.width, box.height, align, box.scale);
    }
}

}  // namespace ok
