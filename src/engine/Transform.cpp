/*
 * Converts between local and world placement by walking up the parents on each call; only local
 * values are stored, so nothing needs refreshing when a parent moves. Position and TransformPoint
 * call each other up the chain until an object has only identity ancestors, or none.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace ok {
namespace {

// A zero scale has no inverse; returning 0 collapses that axis to local 0 instead of spreading
// infinities into positions.
float SafeInverse(float v) { return std::fabs(v) > 1e-12f ? 1.0f / v : 0.0f; }

}  // namespace

Transform* Transform::Parent() const {
    GameObject* parent = owner_->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

bool Transform::UnderIdentity() const {
    for (const GameObject* o = owner_->Parent(); o != nullptr; o = o->Parent()) {
        if (!o->GetTransform().IsIdentity()) return false;
    }
    return true;
}

Vec3 Transform::Position() const {
    if (UnderIdentity()) return localPosition_;
    return Parent()->TransformPoint(localPosition_);
}

void Transform::SetPosition(Vec3 worldPosition) {
    // UnderIdentity is also true without a parent, so Parent() is not null in the other branch.
    localPosition_ = UnderIdentity() ? worldPosition : Parent()->InverseTransformPoint(worldPosition);
}

void Transform::SetPlanePosition(Vec2 worldPosition) {
    if (UnderIdentity()) {
        localPosition_ = {worldPosition.x, worldPosition.y, localPosition_.z};
        return;
    }
    SetPosition({worldPosition.x, worldPosition.y, Position().z});
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent != nullptr ? Vec3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

float Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = Parent();
    localRotation_ = parent != nullptr ? worldDegrees - parent->Rotation() : worldDegrees;
}

Vec3 Transform::TransformPoint(Vec3 localPoint) const {
    const Vec3 scale = LossyScale();
    // Scale, then turn, then shift: with origin (10, 0), scale 2 and 180 degrees, local (1, 0)
    // becomes (2, 0), (-2, 0) and finally (8, 0). InverseTransformPoint undoes these steps in
    // reverse order, so the two must change together.
    const Vec2 planar = Vec2::Scale(localPoint.XY(), scale.XY()).Rotated(Rotation());
    const Vec3 origin = Position();
    return {origin.x + planar.x, origin.y + planar.y, origin.z + localPoint.z * scale.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 worldPoint) const {
    const Vec3 scale = LossyScale();
    const Vec3 origin = Position();
    const Vec2 planar = (worldPoint.XY() - origin.XY()).Rotated(-Rotation());
    return {planar.x * SafeInverse(scale.x), planar.y * SafeInverse(scale.y),
            (worldPoint.z - origin.z) * SafeInverse(scale.z)};
}

Vec2 Transform::Right() const { return Vec2{1.0f, 0.0f}.Rotated(Rotation()); }
Vec2 Transform::Up() const { return Vec2{0.0f, 1.0f}.Rotated(Rotation()); }

void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localScale_ = other.localScale_;
    localRotation_ = other.localRotation_;
}

}  // namespace ok
