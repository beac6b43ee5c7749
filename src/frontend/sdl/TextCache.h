#pragma once
// Text textures by string and pixel size. Each entry holds the white glyphs and a dark outline
// (the label's colour is applied at draw time through colour modulation), so a label drawn every
// frame costs one hash lookup and two copies. Entries not used for a while are dropped, which
// keeps fast-changing labels (damage numbers, counters) from piling up.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/TextFit.h"

namespace ok {

struct TextTexture {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;
    int width = 0;  // of the fill, pixels
    int height = 0;
    int outlinePixels = 0;  // how far the outline texture reaches beyond the fill on each side
};

class TextCache {
public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opens the first font file that loads among the candidates; false when none does (texts are
    // then skipped, the rest of the game still draws).
    bool Open(SDL_Renderer* renderer, const std::vector<std::string>& fontCandidates);
    void Close();
    bool HasFont() const { return !fontPath_.empty(); }
    const std::string& FontPath() const { return fontPath_; }

    // The texture for text at a pixel size (clamped to a sane range), made on first use.
    // wrapWidth > 0 breaks lines at spaces to fit that many pixels (centred lines); line breaks
    // in the text always start a new line. Null for empty text or without a font.
    const TextTexture* Get(std::string_view text, int pixelSize, int wrapWidth = 0);
    // Size of the rendered text without making a texture.
    bool Measure(std::string_view text, int pixelSize, int& width, int& height);
    // The label fitted into a box of pixels (FitText with this font). Worked out once per text
    // and box, then looked up, so fitting costs nothing while a label stays the same.
    const TextFit& Fit(std::string_view text, float pixelSize, float boxWidth, float boxHeight);

    // Call once per frame: ages entries and drops those unused for `maxIdleFrames`.
    void EndFrame(uint32_t maxIdleFrames = 240);
    std::size_t EntryCount() const;
    uint64_t TexturesMade() const { return texturesMade_; }

    static constexpr int kMinPixelSize = 6;
    static constexpr int kMaxPixelSize = 256;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Entry {
        TextTexture texture;
        uint32_t lastUsed = 0;
    };
    using Bucket = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;
    struct FitEntry {
        TextFit fit;
        uint32_t lastUsed = 0;
    };
    using FitBucket = std::unordered_map<std::string, FitEntry, Hash, std::equal_to<>>;

    TTF_Font* FontFor(int pixelSize);
    bool Make(std::string_view text, int pixelSize, int wrapWidth, TextTexture& out);
    static void Free(TextTexture& texture);

    SDL_Renderer* renderer_ = nullptr;
    TTF_Font* OpenSize(int pixelSize) const;

    std::string fontPath_;
    std::string fontBytes_;  // the font file, read once; every open size reads from it
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<int64_t, Bucket> buckets_;  // by pixel size and wrap width
    std::unordered_map<int64_t, FitBucket> fits_;   // by pixel size and box
    MeasureLine measure_;
    std::string scratch_;                       // NUL-terminated copy for the C API
    uint32_t frame_ = 0;
    uint64_t texturesMade_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace ok
