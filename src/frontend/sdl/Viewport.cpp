/*
 * Turns the camera's viewport into a whole-pixel picture rectangle and two scale-and-offset maps,
 * from world and canvas to picture pixels. Update must run before the maps are read, and
 * PictureToWorld inverts the world map it stored.
 */
#include "frontend/sdl/Viewport.h"

#include <algorithm>
#include <cmath>

namespace ok {

void Viewport::Update(const Camera& camera, float sx, float sy, Vec2 centre) {
    // Written as a negated comparison so that NaN is caught too.
    if (!(sx > 0.0f) || !std::isfinite(sx)) sx = 1.0f;
    if (!(sy > 0.0f) || !std::isfinite(sy)) sy = 1.0f;
    const Rect vp = camera.ScreenViewport();
    picture_.x = static_cast<int>(std::lround(vp.x * sx));
    picture_.y = static_cast<int>(std::lround(vp.y * sy));
    picture_.w = std::max(1, static_cast<int>(std::lround(vp.width * sx)));
    picture_.h = std::max(1, static_cast<int>(std::lround(vp.height * sy)));
    // The rounded origin is subtracted below, so both maps agree with the picture's actual pixel
    // position.
    const float px = static_cast<float>(picture_.x), py = static_cast<float>(picture_.y);

    // The same mapping as Camera::WorldToScreen, about the view centre, in output pixels.
    const float ppu = camera.PixelsPerUnit();
    const float halfW = static_cast<float>(camera.ScreenWidth()) * 0.5f;
    const float halfH = static_cast<float>(camera.ScreenHeight()) * 0.5f;
    world_ = {ppu * sx, 0, 0, -ppu * sy, (halfW - centre.x * ppu) * sx - px, (halfH + centre.y * ppu) * sy - py};

    // As Camera::CanvasToScreen.
    const float s = camera.CanvasScale();
    canvas_ = {s * sx, 0, 0, -s * sy, vp.x * sx - px, (vp.y + vp.height) * sy - py};
}

Vec2 Viewport::PictureToWorld(Vec2 p) const {
    // Enough as an inverse because Update leaves the cross terms at zero; both scales must be
    // nonzero.
    return {(p.x - world_.tx) / world_.a, (p.y - world_.ty) / world_.d};
}

}  // namespace ok
