#include "bullets/Physics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ok {
namespace {

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

float Discriminant(float v2, float distance, float height) {
    return v2 * v2 - Physics::G * (Physics::G * distance * distance + 2.0f * height * v2);
}

}  // namespace

float Physics::MaxRange(float speed) { return speed * speed / G; }

float Physics::MaxRange(float speed, float heightDifference) {
    // Where the discriminant of the launch angle reaches zero.
    const float v2 = speed * speed;
    const float square = (v2 * v2 - 2.0f * G * heightDifference * v2) / (G * G);
    return square > 0.0f ? std::sqrt(square) : 0.0f;
}

float Physics::GetAngle(float speed, float distance, float heightDifference) {
    if (!(distance > 0.0f)) return kHalfPi;
    const float v2 = speed * speed;
    const float disc = Discriminant(v2, distance, heightDifference);
    if (!(disc >= 0.0f)) {
        // Out of reach: the farthest arc there is, where the two solutions meet.
        const float reach = MaxRange(speed, heightDifference);
        return reach > 0.0f ? std::atan(v2 / (G * reach)) : std::numbers::pi_v<float> / 4.0f;
    }
    const float theta = std::atan((v2 - std::sqrt(disc)) / (G * distance));
    return std::max(theta, kHalfPi - theta);
}

float Physics::GetTotalTime(float distance, float speed, float angle) {
    const float horizontal = std::cos(angle) * speed;
    if (!(distance > 0.0f) || !(horizontal > 1e-6f)) return 0.0f;
    return distance / horizontal;
}

float Physics::GetHeightAtDistance(float startY, float angle, float distance, float speed) {
    const float c = std::cos(angle);
    const float denominator = 2.0f * speed * speed * c * c;
    if (!(denominator > 1e-12f)) return startY;
    return startY + distance * std::tan(angle) - G * distance * distance / denominator;
}

float Physics::GetHeightAtTime(float time, float distance, float height, float speed, float& segmentDistance) {
    // Beyond reach the farthest arc is flown and stretched onto the real distance.
    float flown = distance;
    float stretch = 1.0f;
    if (distance > 0.0f && !(Discriminant(speed * speed, distance, height) >= 0.0f)) {
        const float reach = MaxRange(speed, height);
        if (reach > 0.0f) {
            flown = reach;
            stretch = distance / reach;
        } else {
            height = 0.0f;  // the height itself is out of reach: fly as if on level ground
            flown = std::min(distance, MaxRange(speed));
            stretch = flown > 0.0f ? distance / flown : 1.0f;
        }
    }
    const float angle = GetAngle(speed, flown, height);
    const float total = GetTotalTime(flown, speed, angle);
    if (!(total > 0.0f)) {
        // A shot with nowhere to go, or no speed to go with, has already arrived.
        segmentDistance = distance;
        return 0.0f;
    }
    const float along = time / total * flown;
    segmentDistance = along * stretch;
    return GetHeightAtDistance(0.0f, angle, along, speed);
}

}  // namespace ok
