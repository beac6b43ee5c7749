#pragma once
// A flat tower sprite that points its up vector at the target.
#include "engine/Component.h"
#include "towers/TowerView.h"

namespace ok {

class TowerViewSprite : public CloneableComponent<TowerViewSprite, TowerView> {
public:
    void Aim(Vec2 target) override;
    [[nodiscard]] Vec2 GetAimDirection() const override;
    [[nodiscard]] Vec2 GetDirection() const override { return GetAimDirection(); }
    [[nodiscard]] float GetAimAngle() const override { return 0.0f; }
};

}  // namespace ok
