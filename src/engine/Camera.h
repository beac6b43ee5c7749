#pragma once
// The orthographic battle camera and the mapping between world, screen and UI canvas.
//
// - World: centred on Position() (0,0 by default), +y up. The 5.625 x 10 world rectangle
//   (half-width 2.8125, half-height 5: a 9:16 portrait screen) is fitted inside the window;
//   a window of another shape shows more world along the longer side.
// - Screen: window pixels, origin top-left, y down (what windowing systems report).
// - Canvas: the 1080 x 1920 UI reference canvas, origin bottom-left, y up, fitted the same way,
//   so the canvas covers exactly the fitted world rectangle.
// The default screen is 1080 x 1920, which headless runs keep.
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace ok {

class Camera {
public:
    static constexpr float kHalfHeight = 5.0f;
    static constexpr float kHalfWidth = 2.8125f;

    static Camera& Main();

    // Non-positive sizes are ignored.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }

    Vec2 Position() const { return position_; }
    void SetPosition(Vec2 centre) { position_ = centre; }

    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // Screen pixels per canvas pixel.
    float CanvasScale() const;
    // The fitted 9:16 area in screen pixels (x, y of its top-left corner).
    Rect ScreenViewport() const;

    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec2 WorldToCanvas(Vec2 world) const { return ScreenToCanvas(WorldToScreen(world)); }
    Vec2 CanvasToWorld(Vec2 canvas) const { return ScreenToWorld(CanvasToScreen(canvas)); }

    // Camera shake: the view (not the tap mapping) wobbles around Position for duration real
    // seconds, fading out. A fixed pattern, so it draws no random numbers from the game's source.
    void Shake(float duration, float strength, int vibrato = 10);
    bool IsShaking() const { return shakeLeft_ > 0.0f; }
    Vec2 ShakeOffset() const;
    // Where the front end centres its view this frame.
    Vec2 ViewCentre() const { return position_ + ShakeOffset(); }
    void UpdateShake(float unscaledDt);

    void Reset();

private:
    int width_ = 1080;
    int height_ = 1920;
    Vec2 position_{};
    float shakeDuration_ = 0.0f;
    float shakeLeft_ = 0.0f;
    float shakeStrength_ = 0.0f;
    int shakeVibrato_ = 10;
};

}  // namespace ok
