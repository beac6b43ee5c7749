#pragma once
// Whisks everything around it: at every reload each enemy in range, nearest first up to the hit
// limit, takes the full damage. Between strikes, while enemies are in range, it runs (the
// animator flag "firing" and the looping "MixerFireAdvanced"); it stops in the frame in which
// nobody is left in range, and whenever it is silenced (a stun, a pause, a sale: the controller
// silences a tower before it leaves, while the sound side still stands).
#include "towers/Tower.h"

namespace ok {

class MixerTower : public Tower {
public:
    MixerTower(ok::TowerView& view, ITowersController& towersController);

    void UpdateTower(float battleDeltaTime, float deltaTime, bool fastForwardMode,
                     EnemiesController& enemiesController) override;
    // The mixer's blades face one fixed corner; it never turns.
    void Aim(Vec2 target) override;
    void SilenceTower() override;
    void Fire(Enemy* enemy, IBulletsController& bulletsController, EnemiesController& enemiesController,
              ITowersController& towersController) override;

    [[nodiscard]] bool IsRunning() const { return running_; }

private:
    ITowersController& towersController;
    bool running_ = false;
};

}  // namespace ok
