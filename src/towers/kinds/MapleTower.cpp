#include "towers/kinds/MapleTower.h"

#include "bullets/Bullet.h"
#include "engine/GameObject.h"
#include "towers/TowerView.h"

namespace ok {

MapleTower::MapleTower(ok::TowerView& view, IBulletsController& bullets, ITowersController& towers)
    : AnimatedProjectileTower(ok::TowerType::Maple, view, bullets, towers, "MapleAnimationObserver is missing.") {}

void MapleTower::ReleaseBullet(Enemy* target) {
    // The shell stands upright whatever way the mortar faces.
    if (Bullet* bullet = SpawnShot(target, TowerView->GetProjectileEmitter())) bullet->GetTransform().SetRotation(0.0f);
}

}  // namespace ok
