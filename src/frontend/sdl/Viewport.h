#pragma once
// Where the portrait game picture sits in the window, derived from the engine camera so that
// what is drawn and what a tap hits always agree. Screen = window points (what mouse events
// report); output = renderer pixels (more on high-density screens); the picture is the camera's
// 9:16 area in output pixels, and everything inside it is drawn picture-local (0,0 top-left).
#include "engine/Camera.h"
#include "engine/Math.h"
#include "frontend/sdl/Painter.h"

namespace ok {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PixelRect&) const = default;
};

class Viewport {
public:
    // outScaleX/Y: output pixels per window point. viewCentre: the camera's view centre this
    // frame (its position plus any shake).
    void Update(const Camera& camera, float outScaleX, float outScaleY, Vec2 viewCentre);

    const PixelRect& Picture() const { return picture_; }
    // World (+y up) and UI canvas (1080 x 1920, origin bottom-left, +y up) to picture pixels.
    const Affine& WorldToPicture() const { return world_; }
    const Affine& CanvasToPicture() const { return canvas_; }
    float PixelsPerWorldUnit() const { return world_.a; }
    float PixelsPerCanvasUnit() const { return canvas_.a; }
    Vec2 PictureToWorld(Vec2 picture) const;

private:
    PixelRect picture_{0, 0, 1080, 1920};
    Affine world_;
    Affine canvas_;
};

}  // namespace ok
