/*
 * Turns a picture's encoded bytes into an SDL texture on the first request and answers later ones
 * from a list searched by the picture's address. Get first sweeps out entries whose picture has
 * died, then searches, then decodes. The textures belong to this list, so callers only borrow the
 * pointer.
 */
#include "frontend/sdl/PictureTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "platform/Log.h"

namespace ok {

PictureTextures::~PictureTextures() { Clear(); }

void PictureTextures::Clear() {
    for (Entry& e : entries_) {
        if (e.texture != nullptr) SDL_DestroyTexture(e.texture);
    }
    entries_.clear();
}

SDL_Texture* PictureTextures::Get(SDL_Renderer* renderer, const std::shared_ptr<const Picture>& picture) {
    if (!picture || renderer == nullptr) return nullptr;
    // Pictures that are gone give their textures back.
    std::erase_if(entries_, [](Entry& e) {
        if (!e.picture.expired()) return false;
        if (e.texture != nullptr) SDL_DestroyTexture(e.texture);
        return true;
    });
    // Matching by raw address relies on the sweep above, since a new picture may land on a dead
    // one's address.
    for (const Entry& e : entries_) {
        if (e.key == picture.get()) return e.texture;
    }
    Entry entry{picture, picture.get(), nullptr};
    SDL_RWops* bytes = SDL_RWFromConstMem(picture->bytes.data(), static_cast<int>(picture->bytes.size()));
    // The 1 makes IMG_Load_RW close the stream, even when loading fails.
    if (SDL_Surface* surface = bytes != nullptr ? IMG_Load_RW(bytes, 1) : nullptr) {
        // The header passed the size check; the decoded picture must agree with it.
        if (surface->w == picture->width && surface->h == picture->height) {
            entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
        }
        SDL_FreeSurface(surface);
    }
    if (entry.texture == nullptr) Log::Warning(std::string("A downloaded picture could not be decoded: ") + IMG_GetError());
    entries_.push_back(entry);
    return entry.texture;
}

}  // namespace ok
