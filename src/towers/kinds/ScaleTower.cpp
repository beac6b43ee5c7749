/*
 * Strikes an area shortly after the slam is shown. Fire plays the animation, shockwave and sounds
 * and arms a countdown; UpdateTower runs it down and deals the damage. The extra gold part lights
 * up for a supercharged strike and goes out near the end of the reload.
 */
#include "towers/kinds/ScaleTower.h"

#include "bullets/BulletsController.h"
#include "bullets/IBulletsController.h"
#include "enemies/EnemiesController.h"
#include "engine/GameObject.h"
#include "towers/ITowersController.h"
#include "towers/ITowersFeedback.h"
#include "towers/TowerKinds.h"
#include "towers/TowerProps.h"
#include "towers/TowerView.h"

namespace ok {
namespace {

void ShowExtraGold(ok::TowerView& view, bool show) {
    if (GameObject* extra = view.Part(ok::TowerView::kGoldAdditional)) extra->SetActive(show);
}

}  // namespace

ScaleTower::ScaleTower(ok::TowerView& view, ITowersController& towers)
    : Tower(ok::TowerType::Scale, view), towersController(towers) {
    TargetMode = TowerTargetMode::All;
    // A view taken over from another tower could still have the part switched on.
    ShowExtraGold(view, false);
}

void ScaleTower::UpdateTower(float battleDeltaTime, float deltaTime, bool fastForwardMode,
                             EnemiesController& enemiesController) {
    Tower::UpdateTower(battleDeltaTime, deltaTime, fastForwardMode, enemiesController);
    if (hasFired) {
        // With steps of 0.1 s the timer goes 0.35, 0.25, 0.15, 0.05, -0.05, so the fourth step
        // strikes.
        fireDamageTimer -= battleDeltaTime;
        if (fireDamageTimer <= 0.0f) {
            hasFired = false;
            // Enemies are looked up now: one that walked in since the slam is hit, one that left
            // is not.
            enemiesController.DamageEnemiesInRadius(Position(), TowerProps::Damage(TowerType, Level),
                                                    towersController.GetTowerRange(*this), this, false,
                                                    TowerProps::HitLimit(*this));
        }
    }
    // Outside the strike branch, as the glow follows the reload and not the strike delay: after a
    // 1 s reload starts, it lasts about 0.9 s.
    if (ReloadProgress <= kGlowHideReload) ShowExtraGold(*TowerView, false);
}

void ScaleTower::Aim(Vec2) { Tower::Aim({-45.0f, 100.0f}); }

void ScaleTower::Fire(Enemy*, IBulletsController& bulletsController, EnemiesController&, ITowersController&) {
    // A reload shorter than the strike delay must not cancel the strike under way.
    if (ReloadProgress > 0.0f || hasFired) return;
    // Passing the flag also switches the part off for an ordinary strike.
    ShowExtraGold(*TowerView, IsSupercharged());
    Rearm();
    hasFired = true;
    fireDamageTimer = kStrikeDelay;
    TowerView->PlayShootAnimation();
    const Vec2 at = Position();
    bulletsController.PlayScaleShockwave({at.x, at.y, BulletsController::BulletZ});
    if (ITowersFeedback* feedback = Feedback()) {
        feedback->PlaySound(Kind().fireSound);
        feedback->PlaySound(Kind().strikeSound);
    }
}

}  // namespace ok
