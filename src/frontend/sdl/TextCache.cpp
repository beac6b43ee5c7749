/*
 * Renders UTF-8 strings through SDL_ttf into fill and outline textures and keeps them per text,
 * pixel size and wrap width; label fits are kept the same way per text, size and box. Open reads
 * one font file into memory, and FontFor opens a font from those bytes for each size asked for.
 * Get and Fit look in their maps first, do the costly work only on a miss, and stamp the entry
 * with the current frame. EndFrame advances that frame number and periodically drops stale
 * entries, so pointers and references handed out must not be kept across it.
 */
#include "frontend/sdl/TextCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace ok {
namespace {

// The outline is the fill's own coverage grown by `radius` pixels (a box dilation, one pass per
// axis). Made from the fill rather than rendered again with an outlined font, it follows the
// fill's lines exactly: an outlined font is wider, and wrapped text would break its lines
// elsewhere and show a second, shifted copy behind the label.
SDL_Surface* Dilated(SDL_Surface* fill, int radius) {
    // Converting to ARGB8888 puts the alpha in the top byte of each 32-bit pixel, which the shift
    // by 24 below relies on.
    SDL_Surface* src = SDL_ConvertSurfaceFormat(fill, SDL_PIXELFORMAT_ARGB8888, 0);
    if (src == nullptr) return nullptr;
    const int w = src->w, h = src->h, ow = w + 2 * radius, oh = h + 2 * radius;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out == nullptr) {
        SDL_FreeSurface(src);
        return nullptr;
    }
    // Holds the horizontal pass only: already at the output width, but still with the source's h
    // rows.
    std::vector<uint8_t> rows(static_cast<std::size_t>(ow) * static_cast<std::size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
        uint8_t* dst = rows.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(ow);
        for (int x = 0; x < w; ++x) {
            const auto a = static_cast<uint8_t>(line[x] >> 24);
            if (a == 0) continue;
            // Writing to x..x+2r rather than x-r..x+r also shifts the picture right by r, so no
            // index goes negative. With radius 2, source pixel 0 covers output 0..4, centred on 2.
            // Where spreads overlap, the strongest coverage wins.
            for (int k = 0; k <= 2 * radius; ++k) dst[x + k] = std::max(dst[x + k], a);
        }
    }
    SDL_FreeSurface(src);
    for (int y = 0; y < oh; ++y) {
        auto* line = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < ow; ++x) {
            uint8_t a = 0;
            // The vertical pass gathers instead of spreading, with the same shift: output row y
            // takes the maximum of source rows y-2r..y, clamped to the rows that exist. With h =
            // 10 and radius 2, row 0 reads only source row 0 and row 13 only source row 9.
            for (int sy = std::max(0, y - 2 * radius); sy <= std::min(h - 1, y); ++sy) {
                a = std::max(a, rows[static_cast<std::size_t>(sy) * static_cast<std::size_t>(ow) + static_cast<std::size_t>(x)]);
            }
            line[x] = (static_cast<uint32_t>(a) << 24) | 0x00FFFFFFu;
        }
    }
    return out;
}

}  // namespace

TextCache::~TextCache() { Close(); }

bool TextCache::Open(SDL_Renderer* renderer, const std::vector<std::string>& fontCandidates) {
    // Textures, fits and fonts from an earlier Open belong to the old renderer and font, so they
    // go first.
    Close();
    renderer_ = renderer;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Warning(std::string("Text disabled, font engine failed: ") + TTF_GetError());
        return false;
    }
    ttfStarted_ = true;
    for (const std::string& path : fontCandidates) {
        if (path.empty()) continue;
        std::optional<std::string> bytes = ReadWholeFile(path);
        if (!bytes) continue;
        // The bytes must be in the member before OpenSize runs, because the opened font goes on
        // reading from them.
        fontBytes_ = std::move(*bytes);
        // Opening one size proves that the file is a usable font; it is kept as the first entry of
        // fonts_. fontPath_ is set only after this succeeds, and Get and FontFor treat an empty
        // path as having no font.
        if (TTF_Font* font = OpenSize(24)) {
            fontPath_ = path;
            fonts_[24] = font;
            return true;
        }
        fontBytes_.clear();
    }
    Log::Warning("Text disabled, no font could be opened");
    return false;
}

// Call this, or destroy the cache, while the renderer still exists, since the textures belong to
// it. Fonts are closed before their bytes are cleared and before TTF_Quit, as they depend on both.
// Calling it again finds nothing left to release.
void TextCache::Close() {
    for (auto& [size, bucket] : buckets_) {
        for (auto& [text, entry] : bucket) Free(entry.texture);
    }
    buckets_.clear();
    fits_.clear();
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    fontPath_.clear();
    fontBytes_.clear();
    if (ttfStarted_) {
        TTF_Quit();
        ttfStarted_ = false;
    }
}

void TextCache::Free(TextTexture& texture) {
    if (texture.fill != nullptr) SDL_DestroyTexture(texture.fill);
    if (texture.outline != nullptr) SDL_DestroyTexture(texture.outline);
    // Clearing the pointers makes a second Free of the same texture do nothing.
    texture = TextTexture{};
}

// A size that fails to open is not stored, so the next request for it tries again.
TTF_Font* TextCache::FontFor(int pixelSize) {
    if (fontPath_.empty()) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = OpenSize(pixelSize);
    if (font != nullptr) fonts_[pixelSize] = font;
    return font;
}

// Every size is opened from the font's bytes read once: from the file, each size read it again
// in thousands of small seeks and reads before the first frame.
TTF_Font* TextCache::OpenSize(int pixelSize) const {
    // SDL reads this memory in place without copying it, so fontBytes_ must stay unchanged while
    // any font is open. The 1 passed to TTF_OpenFontRW hands the stream over to SDL_ttf, which
    // closes it.
    SDL_RWops* bytes = SDL_RWFromConstMem(fontBytes_.data(), static_cast<int>(fontBytes_.size()));
    return bytes != nullptr ? TTF_OpenFontRW(bytes, 1, pixelSize) : nullptr;
}

bool TextCache::Measure(std::string_view text, int pixelSize, int& width, int& height) {
    width = height = 0;
    TTF_Font* font = FontFor(std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize));
    if (font == nullptr || text.empty()) return false;
    // A string_view need not end in NUL, which the C call needs; reusing one string avoids an
    // allocation for most texts.
    scratch_.assign(text);
    return TTF_SizeUTF8(font, scratch_.c_str(), &width, &height) == 0;
}

bool TextCache::Make(std::string_view text, int pixelSize, int wrapWidth, TextTexture& out) {
    TTF_Font* font = FontFor(pixelSize);
    if (font == nullptr || renderer_ == nullptr) return false;
    scratch_.assign(text);
    const SDL_Color white{255, 255, 255, 255};
    // With wrapWidth 0, text holding a line break still takes the wrapped path, where a width of 0
    // breaks at the line breaks only.
    const bool wrapped = wrapWidth > 0 || text.find('\n') != std::string_view::npos;
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    auto render = [&] {
        return wrapped ? TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)))
                       : TTF_RenderUTF8_Blended(font, scratch_.c_str(), white);
    };
    SDL_Surface* fill = render();
    if (fill == nullptr) return false;
    // The rim grows with the text: 24 pixels gives 2, 256 gives 21, and sizes below 12 are raised
    // from 0 to 1.
    const int outline = std::max(1, pixelSize / 12);
    // Needs the fill surface, so it comes before that is freed. If it fails, the label is still
    // made, just without an outline.
    SDL_Surface* rim = Dilated(fill, outline);

    out.fill = SDL_CreateTextureFromSurface(renderer_, fill);
    out.width = fill->w;
    out.height = fill->h;
    SDL_FreeSurface(fill);
    if (rim != nullptr) {
        out.outline = SDL_CreateTextureFromSurface(renderer_, rim);
        out.outlinePixels = outline;
        SDL_FreeSurface(rim);
    }
    if (out.fill != nullptr) SDL_SetTextureBlendMode(out.fill, SDL_BLENDMODE_BLEND);
    if (out.outline != nullptr) SDL_SetTextureBlendMode(out.outline, SDL_BLENDMODE_BLEND);
    ++texturesMade_;
    return out.fill != nullptr;
}

const TextTexture* TextCache::Get(std::string_view text, int pixelSize, int wrapWidth) {
    if (text.empty() || fontPath_.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    wrapWidth = std::clamp(wrapWidth, 0, 1 << 15);
    // The clamps above keep the size within the low 16 bits, so two different pairs cannot share a
    // key. Size 24 with wrap width 300 gives 300 * 65536 + 24 = 19660824.
    Bucket& bucket = buckets_[static_cast<int64_t>(pixelSize) | (static_cast<int64_t>(wrapWidth) << 16)];
    auto it = bucket.find(text);
    if (it == bucket.end()) {
        Entry entry;
        // A failed text is not stored, so each later call tries it again.
        if (!Make(text, pixelSize, wrapWidth, entry.texture)) return nullptr;
        // The map entry takes over the texture pointers, as Entry has no destructor. Adding other
        // entries does not move it, so the returned pointer lasts until EndFrame drops the entry
        // or Close runs.
        it = bucket.emplace(std::string(text), entry).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.texture;
}

const TextFit& TextCache::Fit(std::string_view text, float pixelSize, float boxWidth, float boxHeight) {
    // Boxes and sizes are keyed to a quarter pixel: a label's box is the same every frame.
    auto quarter = [](float v) { return static_cast<int64_t>(std::clamp(std::lround(v * 4.0f), 0L, 65535L)); };
    // Three 16-bit fields of quarter pixels: widths 100.25 and 100.3 both become 401 and share the
    // fit worked out for whichever came first. Values above 16383.75 all share the top step.
    FitBucket& bucket = fits_[quarter(pixelSize) | (quarter(boxWidth) << 16) | (quarter(boxHeight) << 32)];
    auto it = bucket.find(text);
    if (it == bucket.end()) {
        if (!measure_) {
            // Built once and kept; capturing this is sound because the cache can be neither copied
            // nor moved.
            measure_ = [this](std::string_view line, float size, float& width, float& lineHeight) {
                const int made = std::clamp(static_cast<int>(std::lround(size)), kMinPixelSize, kMaxPixelSize);
                int w = 0, h = 0;
                if (!Measure(line, made, w, h)) return false;
                // Fonts are opened at whole sizes from 6 to 256, so other sizes are measured at
                // the nearest one and scaled. Size 24.4 is measured at 24, and a width of 120
                // becomes 122.
                const float k = size / static_cast<float>(made);
                width = static_cast<float>(w) * k;
                // Wrapped lines are drawn a line skip apart, which can exceed one line's height.
                lineHeight = static_cast<float>(std::max(h, TTF_FontLineSkip(FontFor(made)))) * k;
                return true;
            };
        }
        FitEntry entry;
        entry.fit = FitText(text, pixelSize, boxWidth, boxHeight, measure_);
        it = bucket.emplace(std::string(text), std::move(entry)).first;
    }
    it->second.lastUsed = frame_;
    return it->second.fit;
}

void TextCache::EndFrame(uint32_t maxIdleFrames) {
    ++frame_;
    // Sweeping every 60th frame keeps the walk over all entries rare, so an entry can outlive the
    // limit a little. With a limit of 240, one last used in frame 10 survives the sweep at 240
    // (idle 230) and goes at 300 (idle 290).
    if (frame_ % 60 != 0) return;
    for (auto b = fits_.begin(); b != fits_.end();) {
        FitBucket& bucket = b->second;
        // Unsigned subtraction keeps the idle time right even after frame_ wraps round to zero.
        for (auto it = bucket.begin(); it != bucket.end();) it = frame_ - it->second.lastUsed > maxIdleFrames ? bucket.erase(it) : std::next(it);
        b = bucket.empty() ? fits_.erase(b) : std::next(b);
    }
    for (auto b = buckets_.begin(); b != buckets_.end();) {
        Bucket& bucket = b->second;
        for (auto it = bucket.begin(); it != bucket.end();) {
            if (frame_ - it->second.lastUsed > maxIdleFrames) {
                // Erasing the entry would not destroy its textures, so they are freed first.
                Free(it->second.texture);
                it = bucket.erase(it);
            } else {
                ++it;
            }
        }
        // Sizes and wrap widths no longer in use go too, so nothing piles up over a long game.
        b = bucket.empty() ? buckets_.erase(b) : std::next(b);
    }
}

// Counts text textures only, not the stored fits.
std::size_t TextCache::EntryCount() const {
    std::size_t n = 0;
    for (const auto& [size, bucket] : buckets_) n += bucket.size();
    return n;
}

}  // namespace ok
