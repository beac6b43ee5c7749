#include "frontend/sdl/TextCache.h"

#include <algorithm>
#include <iterator>

#include "platform/Log.h"

namespace ok {

TextCache::~TextCache() { Close(); }

bool TextCache::Open(SDL_Renderer* renderer, const std::vector<std::string>& fontCandidates) {
    Close();
    renderer_ = renderer;
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Warning(std::string("Text disabled, font engine failed: ") + TTF_GetError());
        return false;
    }
    ttfStarted_ = true;
    for (const std::string& path : fontCandidates) {
        if (path.empty()) continue;
        if (TTF_Font* font = TTF_OpenFont(path.c_str(), 24)) {
            fontPath_ = path;
            fonts_[24] = font;
            return true;
        }
    }
    Log::Warning("Text disabled, no font could be opened");
    return false;
}

void TextCache::Close() {
    for (auto& [size, bucket] : buckets_) {
        for (auto& [text, entry] : bucket) Free(entry.texture);
    }
    buckets_.clear();
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    fontPath_.clear();
    if (ttfStarted_) {
        TTF_Quit();
        ttfStarted_ = false;
    }
}

void TextCache::Free(TextTexture& texture) {
    if (texture.fill != nullptr) SDL_DestroyTexture(texture.fill);
    if (texture.outline != nullptr) SDL_DestroyTexture(texture.outline);
    texture = TextTexture{};
}

TTF_Font* TextCache::FontFor(int pixelSize) {
    if (fontPath_.empty()) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), pixelSize);
    if (font != nullptr) fonts_[pixelSize] = font;
    return font;
}

bool TextCache::Measure(std::string_view text, int pixelSize, int& width, int& height) {
    width = height = 0;
    TTF_Font* font = FontFor(std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize));
    if (font == nullptr || text.empty()) return false;
    scratch_.assign(text);
    return TTF_SizeUTF8(font, scratch_.c_str(), &width, &height) == 0;
}

bool TextCache::Make(std::string_view text, int pixelSize, int wrapWidth, TextTexture& out) {
    TTF_Font* font = FontFor(pixelSize);
    if (font == nullptr || renderer_ == nullptr) return false;
    scratch_.assign(text);
    const SDL_Color white{255, 255, 255, 255};
    const bool wrapped = wrapWidth > 0 || text.find('\n') != std::string_view::npos;
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    auto render = [&] {
        return wrapped ? TTF_RenderUTF8_Blended_Wrapped(font, scratch_.c_str(), white, static_cast<Uint32>(std::max(wrapWidth, 0)))
                       : TTF_RenderUTF8_Blended(font, scratch_.c_str(), white);
    };
    TTF_SetFontOutline(font, 0);
    SDL_Surface* fill = render();
    if (fill == nullptr) return false;
    const int outline = std::max(1, pixelSize / 12);
    TTF_SetFontOutline(font, outline);
    SDL_Surface* rim = render();
    TTF_SetFontOutline(font, 0);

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
    Bucket& bucket = buckets_[static_cast<int64_t>(pixelSize) | (static_cast<int64_t>(wrapWidth) << 16)];
    auto it = bucket.find(text);
    if (it == bucket.end()) {
        Entry entry;
        if (!Make(text, pixelSize, wrapWidth, entry.texture)) return nullptr;
        it = bucket.emplace(std::string(text), entry).first;
    }
    it->second.lastUsed = frame_;
    return &it->second.texture;
}

void TextCache::EndFrame(uint32_t maxIdleFrames) {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto b = buckets_.begin(); b != buckets_.end();) {
        Bucket& bucket = b->second;
        for (auto it = bucket.begin(); it != bucket.end();) {
            if (frame_ - it->second.lastUsed > maxIdleFrames) {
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

std::size_t TextCache::EntryCount() const {
    std::size_t n = 0;
    for (const auto& [size, bucket] : buckets_) n += bucket.size();
    return n;
}

}  // namespace ok
