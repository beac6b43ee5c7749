#pragma once
// A circle or box on the object's plane, following the object's world position, scale and
// rotation. Trigger colliders report contacts without pushing; the queries here are what the
// game's contact rules and the tap ray cast are built on.
#include "engine/Component.h"
#include "engine/Math.h"

namespace ok {

enum class ColliderShape { Circle, Box };

class Collider2D : public CloneableComponent<Collider2D> {
public:
    static constexpr BuiltinSlot kBuiltinSlot = BuiltinSlot::Collider2D;
    using BuiltinType = Collider2D;

    ColliderShape shape = ColliderShape::Circle;
    float radius = 0.5f;
    Vec2 size{1.0f, 1.0f};
    Vec2 offset{};
    bool isTrigger = false;

    // World-space centre (the object's position plus the scaled, rotated offset).
    Vec2 Center() const;
    // Circle radius in world units (scaled by the larger axis of the object's scale).
    float WorldRadius() const;
    // Box half extents in world units along the box's own axes.
    Vec2 WorldHalfExtents() const;
    float WorldRotation() const;

    bool Contains(Vec2 worldPoint) const;
    bool Overlaps(const Collider2D& other) const;
    // Whether a circle of the given radius moving from `from` to `to` touches this collider at
    // any point of the way (so fast bullets cannot tunnel through in one long step).
    bool SweptCircleHits(Vec2 from, Vec2 to, float sweepRadius) const;
    // Distance from the point to the collider's outline, 0 inside.
    float DistanceTo(Vec2 worldPoint) const;
};

}  // namespace ok
