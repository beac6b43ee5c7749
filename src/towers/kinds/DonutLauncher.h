#pragma once
// Throws one donut per reload, straight from Fire; the donut bounces from enemy to enemy on its
// own. The donut model in the launcher is hidden as it leaves and back at the shot clip's
// "Loaded" event (or, without one in the content, once the tower may fire again).
#include "towers/Tower.h"
#include "towers/kinds/AmmoModel.h"

namespace ok {

class DonutLauncher : public Tower {
public:
    static constexpr std::string_view kLoadedEvent = "Loaded";

    DonutLauncher(ok::TowerView& view, IBulletsController& bulletsController, ITowersController& towersController);

    void UpdateTower(float battleDeltaTime, float deltaTime, bool fastForwardMode,
                     EnemiesController& enemiesController) override;
    void Fire(Enemy* enemy, IBulletsController& bulletsController, EnemiesController& enemiesController,
              ITowersController& towersController) override;
    void OnAnimationEvent(std::string_view clip, std::string_view name) override;

    [[nodiscard]] bool Loaded() const { return !donut_.Hidden(); }

private:
    IBulletsController& bulletsController;
    ITowersController& towersController;
    AmmoModel donut_;
};

}  // namespace ok
