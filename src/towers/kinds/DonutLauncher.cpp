/*
 * Fires a donut directly from Fire, without waiting for an animation event, and keeps the donut
 * model in step with the reload. Fire hides the model; the clip's event or UpdateTower, whichever
 * comes first, shows it again. Showing it twice does no harm.
 */
#include "towers/kinds/DonutLauncher.h"

#include "bullets/Bullet.h"
#include "bullets/IBulletsController.h"
#include "towers/ITowersController.h"
#include "towers/ITowersFeedback.h"
#include "towers/TowerKinds.h"
#include "towers/TowerProps.h"
#include "towers/TowerView.h"

namespace ok {

DonutLauncher::DonutLauncher(ok::TowerView& view, IBulletsController& bullets, ITowersController& towers)
    : Tower(ok::TowerType::DonutLauncher, view), bulletsController(bullets), towersController(towers) {
    donut_.Bind(view, "Donut");
}

void DonutLauncher::UpdateTower(float battleDeltaTime, float deltaTime, bool fastForwardMode,
                                EnemiesController& enemiesController) {
    Tower::UpdateTower(battleDeltaTime, deltaTime, fastForwardMode, enemiesController);
    // Covers a clip that has no loaded event or is cut short before reaching it; otherwise the
    // donut would stay hidden.
    if (ReloadProgress <= 0.0f) donut_.Show();
}

void DonutLauncher::Fire(Enemy* enemy, IBulletsController&, EnemiesController&, ITowersController&) {
    if (ReloadProgress > 0.0f) return;
    Rearm();
    Bullet* bullet = bulletsController.SpawnBullet(
        enemy, TowerView->GetDirection(), donut_.Position(TowerView->GetProjectileEmitter()),
        TowerProps::Speed(TowerType), TowerProps::Damage(TowerType, Level), towersController.GetTowerRange(*this),
        TowerProps::Splash(TowerType, Level), Kind().bullet, this);
    // Copied before Hide, while the donut is still in the state the player saw; no bullet means
    // nothing to dress, but the reload is spent all the same.
    if (bullet != nullptr) donut_.ApplyTo(*bullet);
    donut_.Hide();
    TowerView->PlayShootAnimation();
    if (ITowersFeedback* feedback = Feedback()) feedback->PlaySound(Kind().fireSound);
}

void DonutLauncher::OnAnimationEvent(std::string_view, std::string_view name) {
    if (name == kLoadedEvent) donut_.Show();
}

}  // namespace ok
