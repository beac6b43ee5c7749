/*
 * Answers contact queries by reducing each one to a distance or, for two boxes, to a test along
 * their axes. For a box, a point or path is first moved into the box's own frame, where the box is
 * unrotated and centred on the origin, so the distance helpers need only its half extents.
 * Position, scale and rotation are read again at each query, and shapes that just touch count as
 * in contact.
 */
#include "engine/Collider2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/GameObject.h"

namespace ok {
namespace {

// Distance from p to the segment ab (a point when a == b).
float PointSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.SqrLength();
    float t = len2 > 1e-12f ? Vec2::Dot(p - a, ab) / len2 : 0.0f;
    // Keeps the nearest point on the segment: for a = (0,0), b = (4,0), p = (6,0), t drops from
    // 1.5 to 1 and the distance is 2.
    t = math::Clamp01(t);
    return Vec2::Distance(p, a + ab * t);
}

// Distance from p to an axis-aligned box centred on the origin.
float PointBoxDistance(Vec2 p, Vec2 half) {
    // An axis on which p lies within the box adds nothing, so inside points get 0. With half
    // (1,1), p = (4,5) gives 3 and 4, so 5.
    const float dx = std::max(std::fabs(p.x) - half.x, 0.0f);
    const float dy = std::max(std::fabs(p.y) - half.y, 0.0f);
    return std::sqrt(dx * dx + dy * dy);
}

// Two segments cross when the ends of each lie on different sides of the other's line; the sign of
// a cross product tells the side.
bool SegmentsIntersect(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Vec2::Cross(b - a, c - a);
    const float d2 = Vec2::Cross(b - a, d - a);
    const float d3 = Vec2::Cross(d - c, a - c);
    const float d4 = Vec2::Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Distance between the segment ab and an axis-aligned box centred on the origin.
float SegmentBoxDistance(Vec2 a, Vec2 b, Vec2 half) {
    auto inside = [&](Vec2 p) { return std::fabs(p.x) <= half.x && std::fabs(p.y) <= half.y; };
    if (inside(a) || inside(b)) return 0.0f;
    const std::array<Vec2, 4> corners{Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y},
                                      Vec2{-half.x, half.y}};
    for (int i = 0; i < 4; ++i) {
        if (SegmentsIntersect(a, b, corners[i], corners[(i + 1) % 4])) return 0.0f;
    }
    // With no end inside and no edge crossed, the shortest gap involves an end of the segment or a
    // corner of the box, so these six distances are enough.
    float best = std::min(PointBoxDistance(a, half), PointBoxDistance(b, half));
    for (const Vec2& c : corners) best = std::min(best, PointSegmentDistance(c, a, b));
    return best;
}

struct Box {
    Vec2 center;
    Vec2 half;
    float rotation;
    Vec2 ToLocal(Vec2 p) const { return (p - center).Rotated(-rotation); }
};

Box BoxOf(const Collider2D& c) { return {c.Center(), c.WorldHalfExtents(), c.WorldRotation()}; }

// Boxes are apart exactly when their projections leave a gap along an edge direction of one of
// them, so four axes decide it.
bool BoxesOverlap(const Box& a, const Box& b) {
    const std::array<Vec2, 4> axes{Vec2{1, 0}.Rotated(a.rotation), Vec2{0, 1}.Rotated(a.rotation),
                                   Vec2{1, 0}.Rotated(b.rotation), Vec2{0, 1}.Rotated(b.rotation)};
    auto project = [](const Box& box, Vec2 axis) {
        const Vec2 ux = Vec2{1, 0}.Rotated(box.rotation);
        const Vec2 uy = Vec2{0, 1}.Rotated(box.rotation);
        return box.half.x * std::fabs(Vec2::Dot(ux, axis)) + box.half.y * std::fabs(Vec2::Dot(uy, axis));
    };
    const Vec2 d = b.center - a.center;
    for (const Vec2& axis : axes) {
        // Two unrotated boxes of half width 1 with centres 2.5 apart in x are separate, as 2.5 > 1
        // + 1.
        if (std::fabs(Vec2::Dot(d, axis)) > project(a, axis) + project(b, axis)) return false;
    }
    return true;
}

}  // namespace

Vec2 Collider2D::Center() const {
    const Transform& t = GetTransform();
    const Vec3 scale = t.LossyScale();
    // The offset is scaled before it is rotated, since the scale applies along the object's own
    // axes.
    return t.Position().XY() + Vec2::Scale(offset, scale.XY()).Rotated(t.Rotation());
}

float Collider2D::WorldRadius() const {
    const Vec3 s = GetTransform().LossyScale();
    // The absolute values keep the radius from turning negative on a mirrored object.
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

Vec2 Collider2D::WorldHalfExtents() const {
    const Vec3 s = GetTransform().LossyScale();
    return {size.x * 0.5f * std::fabs(s.x), size.y * 0.5f * std::fabs(s.y)};
}

float Collider2D::WorldRotation() const { return GetTransform().Rotation(); }

bool Collider2D::Contains(Vec2 worldPoint) const { return DistanceTo(worldPoint) <= 0.0f; }

float Collider2D::DistanceTo(Vec2 worldPoint) const {
    if (shape == ColliderShape::Circle) return std::max(0.0f, Vec2::Distance(worldPoint, Center()) - WorldRadius());
    const Box box = BoxOf(*this);
    return PointBoxDistance(box.ToLocal(worldPoint), box.half);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    if (shape == ColliderShape::Circle && other.shape == ColliderShape::Circle) {
        return Vec2::Distance(Center(), other.Center()) <= WorldRadius() + other.WorldRadius();
    }
    if (shape == ColliderShape::Circle) return other.DistanceTo(Center()) <= WorldRadius();
    if (other.shape == ColliderShape::Circle) return DistanceTo(other.Center()) <= other.WorldRadius();
    return BoxesOverlap(BoxOf(*this), BoxOf(other));
}

bool Collider2D::SweptCircleHits(Vec2 from, Vec2 to, float sweepRadius) const {
    const float r = std::max(0.0f, sweepRadius);
    // Adding the moving circle's radius to the collider's lets the path be tested as a plain
    // segment.
    if (shape == ColliderShape::Circle) return PointSegmentDistance(Center(), from, to) <= WorldRadius() + r;
    const Box box = BoxOf(*this);
    return SegmentBoxDistance(box.ToLocal(from), box.ToLocal(to), box.half) <= r;
}

}  // namespace ok
