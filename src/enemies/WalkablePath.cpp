#include "enemies/WalkablePath.h"

#include <algorithm>

namespace ok {

WalkablePath::WalkablePath(std::span<const Vec2> nodes) {
    if (nodes.empty()) return;
    start_ = min_ = max_ = nodes.front();
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        WalkablePathSegment segment;
        segment.start = nodes[i];
        segment.direction = nodes[i + 1] - nodes[i];
        segment.length = segment.direction.Length();
        length_ += segment.length;
        segments_.push_back(segment);
    }
    for (const Vec2& node : nodes) {
        min_ = {std::min(min_.x, node.x), std::min(min_.y, node.y)};
        max_ = {std::max(max_.x, node.x), std::max(max_.y, node.y)};
    }
}

Vec2 WalkablePath::GetCoordinates(float distance) const {
    if (distance != distance) distance = 0.0f;  // NaN would poison every position after it
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const WalkablePathSegment& segment = segments_[i];
        // A negative distance only ever lands here on the first segment, extrapolating backwards.
        if (distance > segment.length) {
            distance -= segment.length;
            continue;
        }
        // Two nodes in the same place make a segment of length 0: stand on its start.
        if (!(segment.length > 0.0f)) return segment.start;
        return segment.start + segment.direction * (distance / segment.length);
    }
    return {};
}

}  // namespace ok
