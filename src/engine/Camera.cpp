/*
 * Maps points between world, screen and canvas, and runs a fixed set of shake slots. The mappings
 * work out their scale from the current window size at each call, so a resize needs no refresh.
 * ShakeOnce fills a slot, UpdateShake ages it and frees it at its end, and Wobble sums the running
 * slots without changing them, so an offset and a rotation read between two updates belong to the
 * same moment.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <cmath>

namespace ok {

Camera& Camera::Main() {
    static Camera camera;
    return camera;
}

void Camera::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
}

// The smaller ratio wins, so the whole world rectangle fits: at 1080 x 2400 the ratios are 192 and
// 240, and the result is 192.
float Camera::PixelsPerUnit() const {
    return std::min(static_cast<float>(width_) / (2.0f * kHalfWidth), static_cast<float>(height_) / (2.0f * kHalfHeight));
}

float Camera::CanvasScale() const {
    return std::min(static_cast<float>(width_) / kCanvasWidth, static_cast<float>(height_) / kCanvasHeight);
}

Rect Camera::ScreenViewport() const {
    const float s = CanvasScale();
    const float w = kCanvasWidth * s;
    const float h = kCanvasHeight * s;
    // Splits the spare room evenly: at 1080 x 2400 the scale is 1 and the area starts at y = 240.
    return {(static_cast<float>(width_) - w) * 0.5f, (static_cast<float>(height_) - h) * 0.5f, w, h};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    return {static_cast<float>(width_) * 0.5f + (world.x - position_.x) * ppu,
            static_cast<float>(height_) * 0.5f - (world.y - position_.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const float ppu = PixelsPerUnit();
    return {position_.x + (screen.x - static_cast<float>(width_) * 0.5f) / ppu,
            position_.y + (static_cast<float>(height_) * 0.5f - screen.y) / ppu};
}

Vec2 Camera::ScreenToCanvas(Vec2 screen) const {
    const Rect vp = ScreenViewport();
    const float s = CanvasScale();
    // The viewport's y plus its height is its bottom edge on screen, where canvas y is 0.
    return {(screen.x - vp.x) / s, (vp.y + vp.height - screen.y) / s};
}

Vec2 Camera::CanvasToScreen(Vec2 canvas) const {
    const Rect vp = ScreenViewport();
    const float s = CanvasScale();
    return {vp.x + canvas.x * s, vp.y + vp.height - canvas.y * s};
}

// With fadeIn 0.5 and fadeOut 1, this gives 0.5 at 0.25 s, 1 at 0.5 s and 0.5 again at 1 s.
float Camera::ShakeInstance::Envelope() const {
    if (!active) return 0.0f;
    if (elapsed < fadeIn) return fadeIn > 0.0f ? elapsed / fadeIn : 1.0f;
    const float out = elapsed - fadeIn;
    return fadeOut > 0.0f ? std::max(0.0f, 1.0f - out / fadeOut) : 0.0f;
}

void Camera::ShakeOnce(float magnitude, float roughness, float fadeIn, float fadeOut) {
    auto valid = [](float v) { return std::isfinite(v) && v >= 0.0f; };
    // One bad value rejects the whole request, as does a total duration of zero.
    if (!valid(magnitude) || !valid(roughness) || !valid(fadeIn) || !valid(fadeOut) || fadeIn + fadeOut <= 0.0f) return;
    // A free slot, else the one closest to its end.
    ShakeInstance* slot = &shakes_[0];
    for (ShakeInstance& s : shakes_) {
        if (!s.active) {
            slot = &s;
            break;
        }
        if (s.Envelope() < slot->Envelope()) slot = &s;
    }
    *slot = ShakeInstance{magnitude, roughness, fadeIn, fadeOut, 0.0f, 1.7f * static_cast<float>(shakeCount_++), true};
}

bool Camera::IsShaking() const {
    for (const ShakeInstance& s : shakes_) {
        if (s.active) return true;
    }
    return false;
}

void Camera::Wobble(Vec2& offset, float& rotation) const {
    offset = {};
    rotation = 0.0f;
    for (const ShakeInstance& s : shakes_) {
        const float strength = s.magnitude * s.Envelope();
        if (strength <= 0.0f) continue;
        // The phase moves on by 1.7 for each shake started, so equal shakes started together do
        // not move in step.
        const float w = 2.0f * math::kPi * s.roughness * s.elapsed + s.phase;
        // Incommensurate frequencies, so the wobble does not trace a line.
        const float x = 0.6f * std::sin(w) + 0.4f * std::sin(1.73f * w + 0.5f);
        // The weights add up to 1 on each axis, which keeps x and y within -1 to 1 before scaling.
        const float y = 0.6f * std::sin(1.31f * w + 1.1f) + 0.4f * std::sin(2.17f * w + 2.3f);
        const float r = std::sin(0.87f * w + 0.7f);
        offset += Vec2{x, y} * (strength * kShakeUnitsPerMagnitude);
        rotation += r * strength * kShakeDegreesPerMagnitude;
    }
}

Vec2 Camera::ShakeOffset() const {
    Vec2 offset;
    float rotation = 0.0f;
    Wobble(offset, rotation);
    return offset;
}

float Camera::ShakeRotation() const {
    Vec2 offset;
    float rotation = 0.0f;
    Wobble(offset, rotation);
    return rotation;
}

void Camera::UpdateShake(float unscaledDt) {
    const float dt = std::isfinite(unscaledDt) && unscaledDt > 0.0f ? unscaledDt : 0.0f;
    for (ShakeInstance& s : shakes_) {
        if (!s.active) continue;
        s.elapsed += dt;
        if (s.elapsed >= s.fadeIn + s.fadeOut) s.active = false;
    }
}

// Also restores the default screen size and the shake count, so the phases start over.
void Camera::Reset() { *this = Camera(); }

}  // namespace ok
