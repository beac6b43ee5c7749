#pragma once
// Placement of a GameObject relative to its parent: position (z = depth, smaller is nearer the
// viewer), scale and a rotation in degrees about the depth axis. World values are composed
// through the parents on demand (hierarchies here are shallow).
#include "engine/Math.h"

namespace ok {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *owner_; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 position) { localPosition_ = position; }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }

    // World values.
    Vec3 Position() const;
    void SetPosition(Vec3 worldPosition);
    // SetPosition with the depth it has now: one walk up the parents instead of two.
    void SetPlanePosition(Vec2 worldPosition);
    Vec3 LossyScale() const;
    float Rotation() const;
    void SetRotation(float worldDegrees);

    Vec3 TransformPoint(Vec3 localPoint) const;
    Vec3 InverseTransformPoint(Vec3 worldPoint) const;
    // Unit vectors of the local axes in world space.
    Vec2 Right() const;
    Vec2 Up() const;

    // Copies the local placement of another transform.
    void CopyLocalFrom(const Transform& other);

private:
    // Whether every ancestor stands at the origin, unscaled and unturned (the containers of the
    // pooled enemies and bullets do): world and local placement are then the same numbers, and
    // a crowd's moves need no walk up the parents' trigonometry.
    [[nodiscard]] bool UnderIdentity() const;
    [[nodiscard]] bool IsIdentity() const {
        return localPosition_.x == 0.0f && localPosition_.y == 0.0f && localPosition_.z == 0.0f &&
               localScale_.x == 1.0f && localScale_.y == 1.0f && localScale_.z == 1.0f && localRotation_ == 0.0f;
    }

    GameObject* owner_;
    Vec3 localPosition_{};
    Vec3 localScale_ = Vec3::One();
    float localRotation_ = 0.0f;
};

}  // namespace ok
