/*
 * Supplies the catapult's part of the animated shot: a bullet that starts from the scoop model,
 * which then stays hidden until ReloadAmmo.
 */
#include "towers/kinds/CatapultTower.h"

#include "bullets/Bullet.h"
#include "towers/TowerView.h"

namespace ok {

CatapultTower::CatapultTower(ok::TowerView& view, IBulletsController& bullets, ITowersController& towers)
    : AnimatedProjectileTower(ok::TowerType::Catapult, view, bullets, towers, "CatapultAnimationObserver is missing.") {
    scoop_.Bind(view, "Scoop");
}

void CatapultTower::ReleaseBullet(Enemy* target) {
    if (Bullet* bullet = SpawnShot(target, scoop_.Position(TowerView->GetProjectileEmitter()))) scoop_.ApplyTo(*bullet);
    // Outside the if: the scoop is used up even when no bullet came.
    scoop_.Hide();
}

}  // namespace ok
