/*
 * Moves a point along a straight course in the base plane and lifts it along the plane's normal.
 * The constructor fixes direction and length; each Update advances the clock and works out the
 * position afresh from the start.
 */
#include "bullets/CatapultTrajectory.h"

#include <algorithm>
#include <cmath>

#include "bullets/Physics.h"

namespace ok {

Vec3 CatapultTrajectory::Project(Vec3 start3d, Vec3 normal, Vec2 point) {
    const Vec3 origin{point.x, point.y, 0.0f};
    const Vec3 ray{0.0f, 0.0f, -1.0f};
    const float facing = Vec3::Dot(normal, ray);
    // A plane that contains the depth axis is never met: keep the start's depth.
    if (std::fabs(facing) < 1e-6f) return {point.x, point.y, start3d.z};
    // With normal (0, 0, -1) and a start at z -1.5, facing is 1 and t is 1.5, so the point lands
    // at z -1.5.
    const float t = Vec3::Dot(normal, start3d - origin) / facing;
    return origin + ray * t;
}

CatapultTrajectory::CatapultTrajectory(Vec3 start, Vec2 end2d, Vec3 normal)
    : start3d(start), basePlaneNormal(normal.Normalized()) {
    if (basePlaneNormal.SqrLength() == 0.0f) basePlaneNormal = {0.0f, 0.0f, -1.0f};
    const Vec3 delta = Project(start3d, basePlaneNormal, end2d) - start3d;
    totalDistance = delta.Length();
    if (!std::isfinite(totalDistance)) totalDistance = 0.0f;
    direction = totalDistance > 0.0f ? delta / totalDistance : Vec3{};
}

CatapultTrajectory::Result CatapultTrajectory::Update(float dt) {
    if (std::isfinite(dt) && dt > 0.0f) time += 2.0f * dt;
    float segmentDistance = 0.0f;
    float height = Physics::GetHeightAtTime(time, totalDistance, 0.0f, Speed, segmentDistance);
    Result result;
    // Negated so that a NaN distance counts as landed; a zero-length course lands on the first
    // call.
    result.reachedTarget = !(segmentDistance < totalDistance);
    if (result.reachedTarget) {
        segmentDistance = totalDistance;
        height = 0.0f;
    }
    if (!std::isfinite(height)) height = 0.0f;
    result.height = height;
    result.position = start3d + direction * segmentDistance + basePlaneNormal * height;
    return result;
}

}  // namespace ok
