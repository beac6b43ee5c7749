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

    // Camera shake: the view (not the tap mapping) wobbles around Position. A shake rises over
    // fadeIn seconds, then dies away over fadeOut seconds (real time). magnitude 1 moves the view
    // by up to kShakeUnitsPerMagnitude world units and kShakeDegreesPerMagnitude degrees;
    // roughness is how many wobbles a second. Shakes at the same time add up. The pattern is
    // fixed, so it draws no random numbers from the game's source.
    static constexpr float kShakeUnitsPerMagnitude = 0.15f;
    static constexpr float kShakeDegreesPerMagnitude = 1.0f;
    static constexpr int kMaxShakes = 8;
    void ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut);
    bool IsShaking() const;
    Vec2 ShakeOffset() const;
    float ShakeRotation() const;
    // Where the front end centres its view this frame.
    Vec2 ViewCentre() const { return position_ + ShakeOffset(); }
    void UpdateShake(float unscaledDt);

    void Reset();

private:
    int width_ = 1080;
    int height_ = 1920;
    struct ShakeInstance {
        float magnitude = 0.0f;
        float roughness = 0.0f;
        float fadeIn = 0.0f;
        float fadeOut = 0.0f;
        float elapsed = 0.0f;
        float phase = 0.0f;
        bool active = false;
        float Envelope() const;
    };
    // Sum of the running shakes' wobbles: x, y offset and rotation.
    void Wobble(Vec2& offset, float& rotation) const;

    Vec2 position_{};
    ShakeInstance shakes_[kMaxShakes]{};
    int shakeCount_ = 0;  // shakes started, for their phases
};

}  // namespace ok
