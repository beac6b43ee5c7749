/*
 * Runs a delayed area blast: Fire arms a countdown, UpdateTower runs it down and deals the damage,
 * and SetupTower disarms it.
 */
#include "towers/kinds/CakeTower.h"

#include "enemies/EnemiesController.h"
#include "towers/ITowersController.h"
#include "towers/ITowersFeedback.h"
#include "towers/TowerKinds.h"
#include "towers/TowerProps.h"
#include "towers/TowerView.h"

namespace ok {

CakeTower::CakeTower(ok::TowerView& view, ITowersController& towers)
    : Tower(ok::TowerType::Cake, view), towersController(towers) {
    TargetMode = TowerTargetMode::All;
}

void CakeTower::UpdateTower(float battleDeltaTime, float deltaTime, bool fastForwardMode,
                            EnemiesController& enemiesController) {
    // Undoes a pause. The animator already follows battle time, which fast forward doubles.
    TowerView->SetAnimationSpeed(1.0f);
    Tower::UpdateTower(battleDeltaTime, deltaTime, fastForwardMode, enemiesController);
    if (!hasFired) return;
    // Counted in battle time, so at doubled speed the 3.75 s pass in 1.875 s of real time.
    fireDamageTimer -= battleDeltaTime;
    if (fireDamageTimer > 0.0f) return;
    hasFired = false;
    if (ITowersFeedback* feedback = Feedback()) feedback->PlaySound(Kind().strikeSound);
    // Level and range are read now, not at Fire, so a level gained during the countdown counts.
    enemiesController.DamageEnemiesInRadius(Position(), TowerProps::Damage(TowerType, Level),
                                            towersController.GetTowerRange(*this), this, false,
                                            TowerProps::HitLimit(*this));
}

void CakeTower::Aim(Vec2) { Tower::Aim({-45.0f, 100.0f}); }

void CakeTower::SetupTower() {
    ReloadProgress = 0.0f;
    // The timer can keep its old value: it is read only while hasFired is set, and Fire resets it
    // then.
    hasFired = false;
    TowerView->ResetAnimation();
}

void CakeTower::PauseAnimation() { TowerView->SetAnimationSpeed(0.0f); }

void CakeTower::Fire(Enemy*, IBulletsController&, EnemiesController&, ITowersController&) {
    // With a 3 s reload, a call 3 s after the shot is still refused, as the blast is 0.75 s away;
    // accepting it would put the timer back to 3.75 and postpone the blast again and again.
    if (ReloadProgress > 0.0f || hasFired) return;
    Rearm();
    hasFired = true;
    fireDamageTimer = defaultDamageTime;
    TowerView->PlayShootAnimation();
}

}  // namespace ok
