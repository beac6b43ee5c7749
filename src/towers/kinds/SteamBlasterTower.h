#pragma once
// Blows steam over a 120-degree cone. It picks its own target each frame; once its cool-down is
// over and an enemy is in range it opens the nozzle (the animator flag "firing" and the looping
// "SteamBlasterAdvanced"), and from the moment its animation's "SteamVisible" event shows the
// steam, every enemy in the cone (up to the hit limit) loses Damage per second of battle time,
// for `duration` seconds. The blast ends early when nobody is left in range, and whenever the
// tower is silenced (a stun, a pause, a sale); each end starts the cool-down afresh. A stunned
// blaster does not blast.
#include "towers/Tower.h"
#include "towers/kinds/SteamBlasterView.h"

namespace ok {

class SteamBlasterTower : public Tower {
public:
    static constexpr float ConeAngle = 120.0f;
    static constexpr std::string_view kSteamVisibleEvent = "SteamVisible";

    SteamBlasterTower(ok::TowerView& view, ITowersController& towersController);

    void UpdateTower(float battleDeltaTime, float deltaTime, bool fastForwardMode,
                     EnemiesController& enemiesController) override;
    // It aims itself while blasting and ignores the controller's aim and fire.
    void Aim(Vec2) override {}
    void SilenceTower() override;
    void Fire(Enemy*, IBulletsController&, EnemiesController&, ITowersController&) override {}
    void OnAnimationEvent(std::string_view clip, std::string_view name) override;

    [[nodiscard]] bool IsShooting() const { return isShooting; }
    [[nodiscard]] bool IsEmitting() const { return isEmitting; }
    [[nodiscard]] float ShootTime() const { return shootTime; }
    [[nodiscard]] const SteamBlasterView& View() const { return view_; }

private:
    void SteamBlasterTower_OnSteamVisible();
    void StartShooting();
    void Shoot(float battleDeltaTime, EnemiesController& enemiesController);
    void StopShooting();
    void StopLoop();

    ITowersController& towersController;
    SteamBlasterView view_;
    bool isShooting = false;
    float shootTime = 0.0f;
    bool isEmitting = false;
    // Whether the view's animation shows the steam by its event; without one it shows at once.
    bool hasSteamEvent_ = false;
};

}  // namespace ok
