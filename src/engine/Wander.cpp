#include "engine/Wander.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace ok {

void Wander::StartWander(Random& random) {
    time_ = 0.0f;
    run_ = true;
    const Vec3 here = IsAttached() ? GetTransform().LocalPosition() : Vec3{};
    keys_[0] = {here.x, here.y};
    for (int i = 1; i < Keys - 1; ++i) {
        const float rx = random.Value();
        const float ry = random.Value();
        keys_[static_cast<std::size_t>(i)] = {range.x * (2.0f * rx - 1.0f), range.y * (2.0f * ry - 1.0f)};
    }
    keys_[Keys - 1] = keys_[0];
}

// Evenly spaced keys with smoothed tangents (each the slope between its neighbours); the loop
// is closed, so the first and last keys share theirs and the drift never kinks at the seam.
Vec2 Wander::At(float t) const {
    constexpr int segments = Keys - 1;
    if (!std::isfinite(t)) t = 0.0f;
    t = std::fmod(t, 1.0f);
    if (t < 0.0f) t += 1.0f;
    const float scaled = t * static_cast<float>(segments);
    int i = static_cast<int>(scaled);
    if (i >= segments) i = segments - 1;
    const float u = scaled - static_cast<float>(i);
    auto key = [this](int k) {
        k = ((k % segments) + segments) % segments;
        return keys_[static_cast<std::size_t>(k)];
    };
    const Vec2 p0 = key(i), p1 = key(i + 1);
    const Vec2 m0 = (key(i + 1) - key(i - 1)) * 0.5f;
    const Vec2 m1 = (key(i + 2) - key(i)) * 0.5f;
    const float u2 = u * u, u3 = u2 * u;
    return p0 * (2 * u3 - 3 * u2 + 1) + m0 * (u3 - 2 * u2 + u) + p1 * (-2 * u3 + 3 * u2) + m1 * (u3 - u2);
}

void Wander::Update(float dt) {
    if (!run_ || !IsAttached() || !std::isfinite(dt) || dt <= 0.0f) return;
    const Vec2 p = At(time_);
    GetTransform().SetLocalPosition({p.x, p.y, 0.0f});
    time_ += dt * speed;
    if (time_ > 1.0f) time_ = std::fmod(time_, 1.0f);
}

}  // namespace ok
