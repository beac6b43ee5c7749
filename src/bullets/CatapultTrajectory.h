#pragma once
// The arc of a lobbed shot from its start to a landing point, in the base plane of the firing
// tower (through the start, with the tower's up vector as normal). The arc runs at twice battle
// speed with the fixed launch speed Speed; the bullet's own speed does not shape it.
#include "engine/Math.h"

namespace ok {

class CatapultTrajectory {
public:
    static constexpr float Speed = 7.0f;

    struct Result {
        Vec3 position;
        float height = 0.0f;
        bool reachedTarget = false;
    };

    CatapultTrajectory() = default;
    CatapultTrajectory(Vec3 start3d, Vec2 end2d, Vec3 basePlaneNormal);

    // Advances the flight by dt of battle time. Once the landing point is reached the position
    // stays on it.
    Result Update(float dt);

    // The point straight below or above (x, y, 0) along the depth axis on the base plane.
    [[nodiscard]] static Vec3 Project(Vec3 start3d, Vec3 basePlaneNormal, Vec2 point);

    [[nodiscard]] float TotalDistance() const { return totalDistance; }
    [[nodiscard]] Vec3 End() const { return start3d + direction * totalDistance; }

private:
    float time = 0.0f;
    float totalDistance = 0.0f;
    Vec3 direction{};
    Vec3 start3d{};
    Vec3 basePlaneNormal{0.0f, 0.0f, -1.0f};
};

}  // namespace ok
