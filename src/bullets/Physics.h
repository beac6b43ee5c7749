#pragma once
// Ballistics of the lobbed shots (ice cream, maple). Distances and heights are measured in the
// base plane of the firing tower; angles are radians.
//
// A landing point beyond reach (more than speed² ÷ G away on level ground) has no launch angle.
// Such a shot flies the farthest arc it has, stretched sideways so that it still comes down on
// its landing point: it stays above the plane, lands where it was aimed and ends in the flight
// time of that farthest arc. Nothing here yields NaN or infinity for finite inputs.

namespace ok {

class Physics {
public:
    static constexpr float G = 9.8f;

    // Farthest distance a shot at `speed` reaches on level ground (a 45 degree launch).
    [[nodiscard]] static float MaxRange(float speed);
    // Farthest distance a shot at `speed` reaches at `heightDifference` above its start; 0 when
    // even that height is out of reach.
    [[nodiscard]] static float MaxRange(float speed, float heightDifference);

    // The steeper of the two launch angles that reach `distance` at `heightDifference`, so
    // shots are lobbed high. Out of reach: the angle of the farthest arc. A distance of 0 is a
    // shot straight up.
    [[nodiscard]] static float GetAngle(float speed, float distance, float heightDifference);
    // Flight time over `distance`; 0 when the shot does not move sideways at all.
    [[nodiscard]] static float GetTotalTime(float distance, float speed, float angle);
    [[nodiscard]] static float GetHeightAtDistance(float startY, float angle, float distance, float speed);
    // Height after `time` seconds of a shot at `speed` that lands `distance` away and
    // `height` higher; `segmentDistance` receives the distance covered so far.
    [[nodiscard]] static float GetHeightAtTime(float time, float distance, float height, float speed,
                                               float& segmentDistance);
};

}  // namespace ok
