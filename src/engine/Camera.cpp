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
    return {(screen.x - vp.x) / s, (vp.y + vp.height - screen.y) / s};
}

Vec2 Camera::CanvasToScreen(Vec2 canvas) const {
    const Rect vp = ScreenViewport();
    const float s = CanvasScale();
    return {vp.x + canvas.x * s, vp.y + vp.height - canvas.y * s};
}

void Camera::Shake(float duration, float strength, int vibrato) {
    if (!std::isfinite(duration) || duration <= 0.0f || !std::isfinite(strength)) return;
    shakeDuration_ = duration;
    shakeLeft_ = duration;
    shakeStrength_ = std::fabs(strength);
    shakeVibrato_ = vibrato > 0 ? vibrato : 1;
}

Vec2 Camera::ShakeOffset() const {
    if (shakeLeft_ <= 0.0f || shakeDuration_ <= 0.0f) return {};
    const float elapsed = shakeDuration_ - shakeLeft_;
    const float fade = shakeLeft_ / shakeDuration_;
    const float w = 2.0f * math::kPi * static_cast<float>(shakeVibrato_);
    // Two incommensurate frequencies, so the wobble does not trace a line.
    return Vec2{std::sin(w * elapsed), std::sin(w * 1.37f * elapsed + 1.1f)} * (shakeStrength_ * fade);
}

void Camera::UpdateShake(float unscaledDt) {
    if (shakeLeft_ <= 0.0f) return;
    const float dt = std::isfinite(unscaledDt) && unscaledDt > 0.0f ? unscaledDt : 0.0f;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
}

void Camera::Reset() { *this = Camera(); }

}  // namespace ok
