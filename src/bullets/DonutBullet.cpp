#include "bullets/DonutBullet.h"

#include "bullets/Bullet.h"
#include "bullets/BulletKinds.h"
#include "bullets/BulletsController.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "engine/GameObject.h"
#include "towers/ITowersController.h"
#include "towers/Tower.h"

namespace ok {
namespace {

// A target worth flying to and paying for: still this spawn, standing, and walking the path (not
// yet before the portal, not taken off it).
bool AliveOnPath(const Enemy* enemy) {
    return enemy != nullptr && !enemy->isDead && !enemy->removeFromActive && enemy->distance >= 0.0f &&
           enemy->GetGameObject().ActiveInHierarchy();
}

}  // namespace

IBulletLogic* StartDonutBounce(Bullet& bullet, EnemiesController& enemies, ITowersController* towers) {
    DonutBullet& donut = bullet.Donut();
    donut.Start(enemies, towers);
    return &donut;
}

void DonutBullet::Update(float deltaTime) {
    Bullet& bullet = *bullet_;
    if (bullet.toRemove || enemiesController_ == nullptr) return;
    Enemy* target = bullet.target.Get();
    if (!AliveOnPath(target)) {
        if (!Retarget()) bullet.toRemove = true;
        return;
    }
    const Vec2 goal = target->GetPosition();
    const Vec2 at = BulletsController::MoveTowards(bullet.Position2D(), goal, bullet.speed * deltaTime);
    bullet.SetPosition({at.x, at.y, BulletsController::BulletZ});
    if ((at - goal).SqrLength() >= BulletsController::kArrivalDistanceSq) return;

    enemiesController_->Damage(*target, bullet.damage, bullet.tower.Get());
    bullet.hitEnemies.push_back(bullet.target);
    if (static_cast<int32_t>(bullet.hitEnemies.size()) == bullet.hitLimit || !Retarget()) bullet.toRemove = true;
}

bool DonutBullet::Retarget() {
    Bullet& bullet = *bullet_;
    Tower* tower = bullet.tower.Get();
    // The bounce reaches as far as its tower does; a sold tower's donut stops bouncing.
    if (tower == nullptr || towersController_ == nullptr) return false;
    Enemy* next = enemiesController_->GetEnemy(bullet.Position2D(), towersController_->GetTowerRange(*tower),
                                               tower->TargetMode, TowerType::DonutLauncher, bullet.hitEnemies);
    if (!AliveOnPath(next)) return false;
    bullet.target = EnemyHandle(next);
    return true;
}

}  // namespace ok
