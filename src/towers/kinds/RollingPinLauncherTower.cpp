/*
 * Supplies the launcher's part of the animated shot: a bullet that starts from the pin model and
 * takes its rotation and scale, after which the pin stays hidden until ReloadAmmo.
 */
#include "towers/kinds/RollingPinLauncherTower.h"

#include "bullets/Bullet.h"
#include "towers/TowerView.h"

namespace ok {

RollingPinLauncherTower::RollingPinLauncherTower(ok::TowerView& view, IBulletsController& bullets,
                                                 ITowersController& towers)
    : AnimatedProjectileTower(ok::TowerType::RollingPinLauncher, view, bullets, towers,
                              "RollingPinLauncherAnimationObserver is missing.") {
    pin_.Bind(view, "Pin");
}

void RollingPinLauncherTower::ReleaseBullet(Enemy* target) {
    if (Bullet* bullet = SpawnShot(target, pin_.Position(TowerView->GetProjectileEmitter()))) pin_.ApplyTo(*bullet);
    // Hidden even if no bullet was spawned, since the shot is spent.
    pin_.Hide();
}

}  // namespace ok
