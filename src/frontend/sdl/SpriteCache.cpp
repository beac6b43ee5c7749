/*
 * Keeps drawn art as pictures on shared texture pages, so that a repeated sprite costs one
 * textured quad. A request hashes its key into an open-addressed table; on a miss, and while the
 * fill budget lasts, the art is drawn once to measure it and once more into a free rectangle of a
 * page. When the table or the pages are full, everything is dropped and filling starts over. Open
 * must succeed before pictures can be made, and the blit functions then place them with a
 * transform, tint and alpha.
 */
#include "frontend/sdl/SpriteCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ok {

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

uint8_t ToByte(float v) {
    // Written as a negated test so that NaN also becomes 0.
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace

// Redirects drawing to `target` for the lifetime of the object. The previous target, viewport and
// clip are read before the switch, since they belong to the target that is current at the time.
RenderTargetScope::RenderTargetScope(SDL_Renderer* renderer, SDL_Texture* target)
    : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
    SDL_RenderGetViewport(renderer_, &viewport_);
    clipped_ = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer_, &clip_);
    SDL_SetRenderTarget(renderer_, target);
}

RenderTargetScope::~RenderTargetScope() {
    // The target goes back first, because the viewport and clip calls act on whichever target is
    // current. A null rectangle turns clipping off, as it was if clipped_ is false.
    SDL_SetRenderTarget(renderer_, previous_);
    SDL_RenderSetViewport(renderer_, &viewport_);
    SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
}

std::size_t SpriteKeyHash::operator()(const SpriteKey& k) const {
    uint64_t h = reinterpret_cast<uintptr_t>(k.art);
    h = Mix(h, k.id);
    h = Mix(h, (static_cast<uint64_t>(k.sizeX) << 32) | k.sizeY);
    h = Mix(h, (static_cast<uint64_t>(k.color) << 32) | k.flashColor);
    // The scale steps can be negative; going through uint8_t keeps a step of -1 as 0xFF instead of
    // letting its sign bits overwrite the pose and frame.
    h = Mix(h, (static_cast<uint64_t>(k.pose) << 32) | (static_cast<uint64_t>(k.frame) << 16) |
                   (static_cast<uint64_t>(static_cast<uint8_t>(k.scaleX)) << 8) | static_cast<uint8_t>(k.scaleY));
    h = Mix(h, k.flash);
    return static_cast<std::size_t>(h);
}

SpriteCache::~SpriteCache() { Close(); }

bool SpriteCache::Open(SDL_Renderer* renderer) {
    Close();
    if (renderer == nullptr) return false;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) return false;
    // Result = source + destination * (1 - source alpha), for colour and alpha alike. The source
    // is not multiplied by its alpha here because the page pixels already are.
    premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                                SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Probe on a small texture: renderers without custom blending (the software one) refuse it.
    SDL_Texture* probe = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4);
    if (probe == nullptr) return false;
    const bool supported = SDL_SetTextureBlendMode(probe, premultiplied_) == 0;
    SDL_DestroyTexture(probe);
    if (!supported) return false;
    renderer_ = renderer;
    slots_.assign(kSlots, Slot{});
    count_ = 0;
    pages_.reserve(kMaxPages);
    // The first page up front: a page made mid-battle would be a hitch.
    AddPage();
    return true;
}

// Has to run while the renderer still exists, since SDL frees a renderer's textures along with it.
void SpriteCache::Close() {
    for (Page& page : pages_) {
        if (page.texture != nullptr) SDL_DestroyTexture(page.texture);
    }
    pages_.clear();
    slots_.clear();
    count_ = 0;
    renderer_ = nullptr;
}

// Steps are eighths of an octave, rounded up, so within the clamp a picture is at most about 9%
// larger than needed and is shrunk rather than enlarged. A scale of 1.5 gives 4.68, so step 5,
// which is 1.54. The small subtraction keeps an exact 2.0 at step 8 despite rounding error. Zero,
// negative and NaN scales give -128.
int SpriteCache::ScaleStep(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0.0f)) return -128;
    const float step = std::ceil(std::log2(pixelsPerUnit) * 8.0f - 1e-3f);
    return static_cast<int>(std::clamp(step, -127.0f, 127.0f));
}

float SpriteCache::StepScale(int step) { return std::exp2(static_cast<float>(step) / 8.0f); }

// Forgets every picture but keeps the page textures, whose old pixels remain until Get clears the
// rectangle it reuses.
void SpriteCache::Reset() {
    for (Slot& slot : slots_) slot.used = false;
    count_ = 0;
    for (Page& page : pages_) page.shelfY = page.shelfH = page.cursorX = 0;
    ++generation_;
    ++resets_;
}

// Linear probing: returns the slot holding the key, or the free slot where it belongs, or null if
// the table is closed or full. The mask requires kSlots to be a power of two. Stopping at the
// first free slot is right only because slots are never freed singly, just all together in Reset.
SpriteCache::Slot* SpriteCache::Lookup(const SpriteKey& key, bool& found) {
    found = false;
    if (slots_.empty()) return nullptr;
    std::size_t i = SpriteKeyHash{}(key) & (kSlots - 1);
    for (std::size_t probe = 0; probe < kSlots; ++probe, i = (i + 1) & (kSlots - 1)) {
        Slot& slot = slots_[i];
        // Tested before the key, because after a reset an unused slot still holds its old one.
        if (!slot.used) return &slot;
        if (slot.key == key) {
            found = true;
            return &slot;
        }
    }
    return nullptr;
}

bool SpriteCache::AddPage() {
    if (pages_.size() >= static_cast<std::size_t>(kMaxPages)) return false;
    Page fresh;
    fresh.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kPageSize, kPageSize);
    if (fresh.texture == nullptr) return false;
    SDL_SetTextureBlendMode(fresh.texture, premultiplied_);
    SDL_SetTextureScaleMode(fresh.texture, SDL_ScaleModeLinear);
    pages_.push_back(fresh);
    return true;
}

// Packs pictures left to right on shelves. A 40x30 and a 50x20 picture sit side by side at x = 0
// and 40, and the next shelf starts 30 lower, below the taller one.
bool SpriteCache::Allocate(int w, int h, int& page, SDL_Rect& rect) {
    if (w > kPageSize || h > kPageSize) return false;
    // The index may go one past the last page, which is the cue to add a new one.
    for (std::size_t i = 0; i <= pages_.size() && i < static_cast<std::size_t>(kMaxPages); ++i) {
        if (i == pages_.size() && !AddPage()) return false;
        Page& p = pages_[i];
        if (p.cursorX + w > kPageSize) {
            // Moves on without closing the shelf, so a narrower picture can still use what is left
            // of this page.
            if (p.shelfY + p.shelfH + h > kPageSize) continue;
            p.shelfY += p.shelfH;
            p.shelfH = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + h > kPageSize) continue;
        rect = SDL_Rect{p.cursorX, p.shelfY, w, h};
        p.cursorX += w;
        p.shelfH = std::max(p.shelfH, h);
        page = static_cast<int>(i);
        return true;
    }
    return false;
}

// Null means no picture: the cache is closed, the budget is spent, or the art is too large or
// could not be placed. The result points into the table and may be overwritten after a reset, so
// it should not be kept across calls. The picture is found by key alone, so flashColor must agree
// with the key.
const CachedSprite* SpriteCache::Get(const SpriteKey& key, ArtFn fn, const ArtContext& ctx, Color flashColor) {
    if (renderer_ == nullptr || fn == nullptr || ctx.painter == nullptr) return nullptr;
    bool found = false;
    if (Slot* slot = Lookup(key, found); found) return &slot->sprite;
    if (fillsLeft_ <= 0) return nullptr;
    --fillsLeft_;
    if (count_ >= kMaxEntries) Reset();

    Painter& p = *ctx.painter;
    // Shapes already queued must be drawn first, or they would be measured with this art and then
    // discarded.
    p.Flush();
    const Affine savedTransform = p.Transform();
    const ColorMod savedMod = p.GetColorMod();
    ColorMod bake;
    bake.flash = static_cast<float>(key.flash) / 4.0f;
    bake.flashColor = flashColor;
    const float sx = StepScale(key.scaleX), sy = StepScale(key.scaleY);
    const Affine scale = Affine::Scaling(sx, -sy);  // local +y up, pixels down
    // Measure first: the art may reach outside its box (crowns, glows).
    p.SetColorMod(bake);
    p.SetTransform(scale);
    // The art runs twice, here and into the page, so it must draw the same shapes both times for
    // the measured bounds to hold.
    fn(ctx);
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    const bool drew = p.PendingBounds(x0, y0, x1, y1);
    p.DiscardPending();

    CachedSprite entry;
    entry.generation = generation_;
    bool ok = true;
    if (drew) {
        // Whole pixels plus a margin of one, so that linear filtering at the edge does not pick up
        // a neighbouring picture. Bounds of -3.2 to 4.5 become -5 to 6, 11 pixels wide.
        x0 = std::floor(x0) - 1.0f;
        y0 = std::floor(y0) - 1.0f;
        x1 = std::ceil(x1) + 1.0f;
        y1 = std::ceil(y1) + 1.0f;
        const int w = static_cast<int>(x1 - x0), h = static_cast<int>(y1 - y0);
        int page = 0;
        SDL_Rect rect{};
        ok = w > 0 && h > 0 && w <= kMaxPicture && h <= kMaxPicture;
        if (ok && !Allocate(w, h, page, rect)) {
            Reset();
            ok = Allocate(w, h, page, rect);
        }
        if (ok) {
            RenderTargetScope scope(renderer_, pages_[static_cast<std::size_t>(page)].texture);
            // Keeps both the clearing and the art inside this picture's own rectangle. Blending is
            // off for the fill, since blending a fully transparent colour would leave the old
            // pixels in place.
            SDL_RenderSetClipRect(renderer_, &rect);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderFillRect(renderer_, &rect);
            // Blending onto clear pixels leaves premultiplied colour, which the page's blend expects.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            // Shifts the measured corner onto the rectangle's corner: with x0 = -5 and rect.x =
            // 100, the sprite's centre lands at 105.
            p.SetTransform(Affine::Translation({static_cast<float>(rect.x) - x0, static_cast<float>(rect.y) - y0}) * scale);
            fn(ctx);
            // Must happen before the scope ends, or the queued shapes would go to the previous
            // target.
            p.Flush();
        }
        if (ok) {

            const float inv = 1.0f / static_cast<float>(kPageSize);
            entry.page = pages_[static_cast<std::size_t>(page)].texture;
            entry.uv = SDL_FRect{static_cast<float>(rect.x) * inv, static_cast<float>(rect.y) * inv, static_cast<float>(w) * inv,
                                 static_cast<float>(h) * inv};
            // Pixel bounds go back to local units, with y flipped up again: y0 = -5 at sy = 2
            // gives a top of 2.5.
            entry.left = x0 / sx;
            entry.right = x1 / sx;
            entry.top = -y0 / sy;
            entry.bottom = -y1 / sy;
        }
    }
    p.SetTransform(savedTransform);
    p.SetColorMod(savedMod);
    if (!ok) return nullptr;
    ++fills_;
    // Found again: a reset above (pages full) may have moved everything.
    Slot* slot = Lookup(key, found);
    if (slot == nullptr) return nullptr;
    if (!found) {
        slot->used = true;
        slot->key = key;
        ++count_;
    }
    slot->sprite = entry;
    return &slot->sprite;
}

// Draws the whole picture through `t`, which takes local units to the painter's target. An entry
// without a page, from art that drew nothing, is skipped.
void SpriteCache::Blit(Painter& painter, const CachedSprite& sprite, const Affine& t, Color tint, float alpha) {
    if (sprite.page == nullptr) return;
    const float a = math::Clamp01(tint.a * alpha);
    if (!(a > 0.0f)) return;
    // Premultiplied: the colour carries the alpha too.
    const SDL_Color c{ToByte(tint.r * a), ToByte(tint.g * a), ToByte(tint.b * a), ToByte(a)};
    const Vec2 corners[4] = {t.Apply({sprite.left, sprite.top}), t.Apply({sprite.right, sprite.top}),
                             t.Apply({sprite.right, sprite.bottom}), t.Apply({sprite.left, sprite.bottom})};
    painter.TexturedQuad(sprite.page, corners, sprite.uv, c);
}

}  // namespace ok

namespace ok {

// Draws the vertical strip between srcLeft and srcRight stretched over dstLeft to dstRight, all in
// local units. For a sprite from -2 to 6, the strip 0 to 2 covers a quarter to half of its texture
// width. The source range is not clamped, so it must stay within the sprite or neighbouring
// pictures show.
void SpriteCache::BlitColumns(Painter& painter, const CachedSprite& sprite, float srcLeft, float srcRight, float dstLeft,
                              float dstRight, const Affine& t, Color tint, float alpha) {
    const float span = sprite.right - sprite.left;
    if (sprite.page == nullptr || !(span > 0.0f)) return;
    const float a = math::Clamp01(tint.a * alpha);
    if (!(a > 0.0f)) return;
    const SDL_Color c{ToByte(tint.r * a), ToByte(tint.g * a), ToByte(tint.b * a), ToByte(a)};
    const float u0 = sprite.uv.x + (srcLeft - sprite.left) / span * sprite.uv.w;
    const float u1 = sprite.uv.x + (srcRight - sprite.left) / span * sprite.uv.w;
    const SDL_FRect uv{u0, sprite.uv.y, u1 - u0, sprite.uv.h};
    const Vec2 corners[4] = {t.Apply({dstLeft, sprite.top}), t.Apply({dstRight, sprite.top}), t.Apply({dstRight, sprite.bottom}),
                             t.Apply({dstLeft, sprite.bottom})};
    painter.TexturedQuad(sprite.page, corners, uv, c);
}

}  // namespace ok
