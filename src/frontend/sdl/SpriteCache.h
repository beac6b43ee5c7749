#pragma once
// Procedural art drawn once into texture atlas pages and then blitted as one textured quad per
// sprite, instead of re-tessellating hundreds of shapes per sprite every frame. A picture is kept
// per (art, sprite size, colour, pose, animation frame, pixel scale step, flash step); rotation,
// flips, the exact scale, tint and alpha are applied when it is blitted. Pages are cleared and
// refilled when they run full, so the memory used stays bounded.
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/Math.h"
#include "frontend/sdl/Painter.h"
#include "frontend/sdl/SpriteArt.h"

namespace ok {

struct SpriteKey {
    const void* art = nullptr;
    uint64_t id = 0;  // hash of the sprite id (art may depend on it)
    uint32_t sizeX = 0, sizeY = 0;  // bit patterns of the sprite's box size
    uint32_t color = 0;             // rgba8 of the art colour, low bit of alpha = custom colour
    uint32_t flashColor = 0;
    uint32_t pose = 0;
    uint16_t frame = 0;
    int8_t scaleX = 0, scaleY = 0;  // pixel scale steps
    uint8_t flash = 0;

    bool operator==(const SpriteKey&) const = default;
};

struct SpriteKeyHash {
    std::size_t operator()(const SpriteKey& k) const;
};

struct CachedSprite {
    SDL_Texture* page = nullptr;  // null: the art drew nothing
    SDL_FRect uv{};
    // The picture's rectangle in the art's local units (y up): left, top, right, bottom.
    float left = 0, top = 0, right = 0, bottom = 0;
    uint32_t generation = 0;
};

// Draws into another texture for a while: restores the previous target, viewport and clip.
class RenderTargetScope {
public:
    RenderTargetScope(SDL_Renderer* renderer, SDL_Texture* target);
    ~RenderTargetScope();
    RenderTargetScope(const RenderTargetScope&) = delete;
    RenderTargetScope& operator=(const RenderTargetScope&) = delete;

private:
    SDL_Renderer* renderer_;
    SDL_Texture* previous_;
    SDL_Rect viewport_{};
    SDL_Rect clip_{};
    bool clipped_ = false;
};

class SpriteCache {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPages = 3;
    static constexpr int kMaxPicture = 512;   // larger pictures are drawn as shapes
    static constexpr int kFillsPerFrame = 48;  // more new pictures wait for later frames

    SpriteCache() = default;
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // False when the renderer cannot draw into textures with premultiplied blending (the art is
    // then always drawn as shapes).
    bool Open(SDL_Renderer* renderer);
    void Close();
    bool Enabled() const { return renderer_ != nullptr; }
    void BeginFrame() { fillsLeft_ = kFillsPerFrame; }

    // Steps of the pixel scale: 2^(step/8) pixels per local unit, rounded up.
    static int ScaleStep(float pixelsPerUnit);
    static float StepScale(int step);

    // The picture of `key`, drawn now when missing: `fn` with `ctx` (whose painter is `painter`)
    // at the key's scale with its flash. Null when it cannot be cached (too big, this frame's
    // budget spent, no room): draw the shapes instead.
    const CachedSprite* Get(const SpriteKey& key, ArtFn fn, const ArtContext& ctx, Color flashColor);

    // Blits a picture through `transform` (art local -> output pixels) with a colour multiplier.
    static void Blit(Painter& painter, const CachedSprite& sprite, const Affine& transform, Color tint, float alpha);
    // Blits the part of a picture between local x = srcLeft and srcRight (full height) with its
    // left edge at local x = dstLeft, stretched to dstRight (bars that grow and shrink).
    static void BlitColumns(Painter& painter, const CachedSprite& sprite, float srcLeft, float srcRight, float dstLeft,
                            float dstRight, const Affine& transform, Color tint, float alpha);

    std::size_t EntryCount() const { return count_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    uint64_t Fills() const { return fills_; }
    uint64_t Resets() const { return resets_; }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfY = 0, shelfH = 0, cursorX = 0;
    };
    struct Slot {
        SpriteKey key;
        CachedSprite sprite;
        bool used = false;
    };
    bool AddPage();
    bool Allocate(int w, int h, int& page, SDL_Rect& rect);
    void Reset();
    // Open addressing in a table sized once, so filling the cache never allocates.
    Slot* Lookup(const SpriteKey& key, bool& found);

    SDL_Renderer* renderer_ = nullptr;
    SDL_BlendMode premultiplied_ = SDL_BLENDMODE_INVALID;
    std::vector<Page> pages_;
    static constexpr std::size_t kSlots = 8192;  // a power of two
    static constexpr std::size_t kMaxEntries = kSlots * 3 / 4;
    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    uint32_t generation_ = 1;
    int fillsLeft_ = kFillsPerFrame;
    uint64_t fills_ = 0;
    uint64_t resets_ = 0;
};

}  // namespace ok
