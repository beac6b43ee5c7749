#pragma once
// Slams its pan: the shockwave shows at once and, a moment later (the strike delay), every enemy
// in range, nearest first up to the hit limit, takes the full damage and jumps. A strike on its
// way is never replaced by the next one.
#include "towers/Tower.h"

namespace ok {

class ScaleTower : public Tower {
public:
    static constexpr float kStrikeDelay = 0.35f;
    // The supercharge glow of a strike fades when the next one is this close.
    static constexpr float kGlowHideReload = 0.1f;

    ScaleTower(ok::TowerView& view, ITowersController& towersController);

    void UpdateTower(float battleDeltaTime, float deltaTime, bool fastForwardMode,
                     EnemiesController& enemiesController) override;
    void Aim(Vec2 target) override;
    void Fire(Enemy* enemy, IBulletsController& bulletsController, EnemiesController& enemiesController,
              ITowersController& towersController) override;

    [[nodiscard]] bool HasFired() const { return hasFired; }

private:
    ITowersController& towersController;
    bool hasFired = false;
    float fireDamageTimer = 0.0f;
};

}  // namespace ok
