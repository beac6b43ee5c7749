/*
 * Damages everything around the tower at each reload and keeps a whisking animation and sound
 * going in between. Fire does both jobs: a call with the reload finished strikes, and a call
 * during the reload starts the running state. UpdateTower ends that state through SilenceTower
 * when the range is empty.
 */
#include "towers/kinds/MixerTower.h"

#include "enemies/EnemiesController.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "towers/ITowersController.h"
#include "towers/ITowersFeedback.h"
#include "towers/TowerKinds.h"
#include "towers/TowerProps.h"
#include "towers/TowerView.h"

namespace ok {
namespace {

void SetFiring(ok::TowerView& view, bool firing) {
    if (Animator* animator = view.GetAnimator()) animator->SetBool("firing", firing);
}

}  // namespace

MixerTower::MixerTower(ok::TowerView& view, ITowersController& towers)
    : Tower(ok::TowerType::Mixer, view), towersController(towers) {
    TargetMode = TowerTargetMode::All;
}

void MixerTower::UpdateTower(float battleDeltaTime, float deltaTime, bool fastForwardMode,
                             EnemiesController& enemiesController) {
    Tower::UpdateTower(battleDeltaTime, deltaTime, fastForwardMode, enemiesController);
    if (!running_) return;
    // Searched only while running, with the same range the strike uses, so an idle mixer costs no
    // lookup here.
    if (enemiesController.GetEnemy(Position(), towersController.GetTowerRange(*this), TargetMode, TowerType) ==
        nullptr) {
        SilenceTower();
    }
}

void MixerTower::Aim(Vec2) { Tower::Aim({100.0f, -100.0f}); }

void MixerTower::SilenceTower() {
    if (loopingSource != 0) {
        if (ITowersFeedback* feedback = Feedback()) feedback->StopLoop(loopingSource);
        // Zero means no loop is held; clearing it keeps a second silencing from stopping the same
        // handle again and lets Fire start a new loop.
        loopingSource = 0;
    }
    running_ = false;
    SetFiring(*TowerView, false);
}

void MixerTower::Fire(Enemy*, IBulletsController&, EnemiesController& enemiesController, ITowersController&) {
    if (ReloadProgress <= 0.0f) {
        // Set at strikes only, so the part keeps its state through the whole reload that follows.
        if (GameObject* extra = TowerView->Part(ok::TowerView::kGoldAdditional)) extra->SetActive(IsSupercharged());
        Rearm();
        enemiesController.DamageEnemiesInRadius(Position(), TowerProps::Damage(TowerType, Level),
                                                towersController.GetTowerRange(*this), this, false,
                                                TowerProps::HitLimit(*this));
        // The striking call does not start the whisking; the next call, made while the reload
        // runs, does.
        return;
    }
    if (!running_) {
        running_ = true;
        SetFiring(*TowerView, true);
    }
    // Checked apart from running_, so a loop that could not start earlier is tried again on a
    // later call.
    if (loopingSource == 0) {
        if (ITowersFeedback* feedback = Feedback()) loopingSource = feedback->StartLoop(Kind().loopSound);
    }
}

}  // namespace ok
