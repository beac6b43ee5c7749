#include "bullets/Physics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ok {

float Physics::MaxRange(float speed) { return speed * speed / G; }

float Physics::GetAngle(float speed, float distance, float heightDifference) {
    constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
    if (!(distance > 0.0f)) return kHalfPi;
    const float v2 = speed * speed;
    // Beyond reach the root would be of a negative number; the edge of reach is the best
    // arc there is.
    const float root = std::sqrt(std::max(0.0f, v2 * v2 - G * (G * distance * distance + 2.0f * heightDifference * v2)));
    const float theta = std::atan((v2 - root) / (G * distance));
    return std::max(theta, kHalfPi - theta);
}

float Physics::GetTotalTime(float distance, float speed, float angle) {
    const float horizontal = std::cos(angle) * speed;
    if (!(distance > 0.0f) || !(horizontal > 0.0f)) return 0.0f;
    return distance / horizontal;
}

float Physics::GetHeightAtDistance(float startY, float angle, float distance, float speed) {
    const float c = std::cos(angle);
    const float denominator = 2.0f * speed * speed * c * c;
    if (!(denominator > 0.0f)) return startY;
    return startY + distance * std::tan(angle) - G * distance * distance / denominator;
}

float Physics::GetHeightAtTime(float time, float distance, float height, float speed, float& segmentDistance) {
    const float angle = GetAngle(speed, distance, height);
    const float total = GetTotalTime(distance, speed, angle);
    // A shot with nowhere to go has already arrived.
    segmentDistance = total > 0.0f ? time / total * distance : distance;
    return GetHeightAtDistance(0.0f, angle, segmentDistance, speed);
}

}  // namespace ok
