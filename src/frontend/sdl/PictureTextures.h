#pragma once
// Downloaded pictures (a special event's) decoded into textures on first draw and kept while the
// picture lives. A picture that does not decode is remembered as such and drawn as nothing.
#include <memory>
#include <vector>

#include <SDL.h>

#include "engine/Picture.h"

namespace ok {

class PictureTextures {
public:
    PictureTextures() = default;
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // The picture's texture, or null when it cannot be decoded.
    SDL_Texture* Get(SDL_Renderer* renderer, const std::shared_ptr<const Picture>& picture);
    void Clear();

private:
    struct Entry {
        std::weak_ptr<const Picture> picture;
        const Picture* key = nullptr;
        SDL_Texture* texture = nullptr;
    };
    std::vector<Entry> entries_;
};

}  // namespace ok
