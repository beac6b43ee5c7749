/*
 * Fires two bullets at one target, each starting at its slice model and given its own waypoint
 * beside the midpoint of the shot. ReleaseBullet spends both slices and ReloadAmmo shows them
 * again.
 */
#include "towers/kinds/ToasterTower.h"

#include "bullets/Bullet.h"
#include "enemies/Enemy.h"
#include "engine/GameObject.h"
#include "towers/TowerView.h"

namespace ok {

ToasterTower::ToasterTower(ok::TowerView& view, IBulletsController& bullets, ITowersController& towers)
    : AnimatedProjectileTower(ok::TowerType::Toaster, view, bullets, towers, "Toaster Animation Observer is missing.") {
    toast0_.Bind(view, "Toast0");
    toast1_.Bind(view, "Toast1");
}

// With the tower at (0, 0) and the enemy at (4, 0), the middle is (2, 0) and across is (0, 1), so
// the waypoints are (2, -0.5) and (2, 0.5).
void ToasterTower::Waypoints(Vec2 tower, Vec2 enemy, Vec2& first, Vec2& second) {
    const Vec2 middle = tower + (enemy - tower) * 0.5f;
    // Across the midpoint's own direction from the world origin; a midpoint at the origin has
    // none, so the slices then part across the line of fire instead.
    Vec2 across = Vec2{-middle.y, middle.x}.Normalized();
    if (across.SqrLength() == 0.0f) {
        const Vec2 line = enemy - tower;
        across = Vec2{-line.y, line.x}.Normalized();
    }
    first = middle - across * kWaypointSpread;
    second = middle + across * kWaypointSpread;
}

void ToasterTower::ReleaseBullet(Enemy* target) {
    if (target != nullptr) {
        Vec2 first;
        Vec2 second;
        Waypoints(Position(), target->GetGameObject().GetTransform().Position().XY(), first, second);
        const Vec2 fallback = TowerView->GetProjectileEmitter();
        // Each slice is spawned and checked by itself, so one failed spawn doesn't hold back the
        // other.
        if (Bullet* a = SpawnShot(target, toast0_.Position(fallback))) {
            toast0_.ApplyTo(*a);
            a->targetPosition = first;
        }
        if (Bullet* b = SpawnShot(target, toast1_.Position(fallback))) {
            toast1_.ApplyTo(*b);
            b->targetPosition = second;
        }
    }
    // Outside the target check: the slices vanish at the release even when nothing was fired.
    toast0_.Hide();
    toast1_.Hide();
}

void ToasterTower::ReloadAmmo() {
    toast0_.Show();
    toast1_.Show();
}

}  // namespace ok
