#pragma once
// The polyline the enemies walk from the portal to the recipe. A place on it is one number,
// the distance from its start.
#include <span>
#include <vector>

#include "engine/Math.h"

namespace ok {

struct WalkablePathSegment {
    Vec2 start{};
    Vec2 direction{};  // to the next node; its length is the segment's length
    float length = 0;
};

class WalkablePath {
public:
    WalkablePath() = default;
    explicit WalkablePath(std::span<const Vec2> nodes);

    [[nodiscard]] float Length() const { return length_; }
    [[nodiscard]] Vec2 GetStartPoint() const { return segments_.empty() ? start_ : segments_.front().start; }
    // The point at that distance. Past the end the result is the origin; a negative distance
    // runs backwards along the first segment.
    [[nodiscard]] Vec2 GetCoordinates(float distance) const;
    [[nodiscard]] const std::vector<WalkablePathSegment>& Segments() const { return segments_; }
    [[nodiscard]] bool Empty() const { return segments_.empty(); }
    // Bounding box of the nodes.
    [[nodiscard]] Vec2 Min() const { return min_; }
    [[nodiscard]] Vec2 Max() const { return max_; }

private:
    std::vector<WalkablePathSegment> segments_;
    float length_ = 0;
    Vec2 start_{};
    Vec2 min_{};
    Vec2 max_{};
};

}  // namespace ok
