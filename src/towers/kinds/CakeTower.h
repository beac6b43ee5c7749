#pragma once
// The nuclear cake: firing starts its long animation, and 3.75 s of battle time later the blast
// hits whoever is in range then (nearest first, up to the hit limit, full damage), whether or
// not the enemy it fired at is still there. A retried wave disarms it; a blast on its way is
// never replaced by the next one.
//
// Its animation runs on battle time, so under fast forward it plays at double speed and the
// mushroom cloud stays in step with the blast.
#include "towers/Tower.h"

namespace ok {

class CakeTower : public Tower {
public:
    static constexpr float defaultDamageTime = 3.75f;

    CakeTower(ok::TowerView& view, ITowersController& towersController);

    void UpdateTower(float battleDeltaTime, float deltaTime, bool fastForwardMode,
                     EnemiesController& enemiesController) override;
    void Aim(Vec2 target) override;
    void SetupTower() override;
    void PauseAnimation() override;
    void Fire(Enemy* enemy, IBulletsController& bulletsController, EnemiesController& enemiesController,
              ITowersController& towersController) override;

    [[nodiscard]] bool HasFired() const { return hasFired; }
    [[nodiscard]] float FireDamageTimer() const { return fireDamageTimer; }

private:
    ITowersController& towersController;
    bool hasFired = false;
    float fireDamageTimer = defaultDamageTime;
};

}  // namespace ok
