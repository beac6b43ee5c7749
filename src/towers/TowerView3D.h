#pragma once
// A tower drawn as a model seen from above: it keeps the angle from its aim to straight down
// and turns its base by it.
#include "engine/Component.h"
#include "towers/TowerView.h"

namespace ok {

class TowerView3D : public CloneableComponent<TowerView3D, TowerView> {
public:
    void Aim(Vec2 target) override;
    [[nodiscard]] Vec2 GetAimDirection() const override { return aimDirection_; }
    [[nodiscard]] Vec2 GetDirection() const override;
    [[nodiscard]] float GetAimAngle() const override { return angle_; }

private:
    Vec2 aimDirection_{0.0f, -1.0f};
    float angle_ = 0.0f;  // degrees, signed, from the aim direction to (0, −1)
    // The last aim that turned the base: at what, from where, and the turn it gave.
    bool aimed_ = false;
    Vec2 aimedAt_{};
    Vec2 aimedFrom_{};
    float aimedTurn_ = 0.0f;
};

}  // namespace ok
