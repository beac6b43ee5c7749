/*
 * Moves an object's local x and y towards a target, one damped step per Update, keeping the
 * velocity between steps. StartMovement leaves that velocity alone, so a new target given
 * mid-glide bends the motion instead of restarting it; Stop clears it.
 */
#include "engine/SmoothMoveTo.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace ok {

float SmoothMoveTo::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when the time is 0 or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // The usual polynomial stand-in for exp(-x), exact enough for frame-sized steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

void SmoothMoveTo::StartMovement(Vec3 target) {
    target_ = target;
    move_ = true;
}

void SmoothMoveTo::Stop() {
    move_ = false;
    velocity_ = {};
}

void SmoothMoveTo::Update(float dt) {
    if (!move_ || !IsAttached() || !std::isfinite(dt) || dt <= 0.0f) return;
    Transform& transform = GetTransform();
    Vec3 p = transform.LocalPosition();
    p.x = SmoothDamp(p.x, target_.x, velocity_.x, speed, dt);
    p.y = SmoothDamp(p.y, target_.y, velocity_.y, speed, dt);
    transform.SetLocalPosition(p);
    const Vec2 left{target_.x - p.x, target_.y - p.y};
    if (left.SqrLength() < ArrivedSquaredDistance) {
        // Stopped before the event is raised, so a handler may call StartMovement and have it
        // last. The position is left within 0.1 of the target, not snapped to it.
        Stop();
        OnReachedTarget.Invoke();
    }
}

}  // namespace ok
