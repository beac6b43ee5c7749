/*
 * Runs a continuous steam blast that picks and follows its own target. UpdateTower drives it:
 * StartShooting opens the blast, Shoot deals damage each frame once the steam is visible, and
 * StopShooting or SilenceTower ends it and starts the cool-down. isShooting covers the whole
 * blast, isEmitting only the part with steam, so emitting implies shooting.
 */
#include "towers/kinds/SteamBlasterTower.h"

#include <algorithm>

#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "engine/Animator.h"
#include "engine/AnimatorController.h"
#include "towers/ITowersController.h"
#include "towers/ITowersFeedback.h"
#include "towers/TowerKinds.h"
#include "towers/TowerProps.h"
#include "towers/TowerView.h"

namespace ok {
namespace {

// Any missing link (animator, controller, clip or event) gives false, and the steam then shows as
// soon as the blast starts.
bool HasSteamEvent(const ok::TowerView& view) {
    const Animator* animator = view.GetAnimator();
    const AnimatorController* controller = animator != nullptr ? animator->Controller() : nullptr;
    if (controller == nullptr) return false;
    const int firing = controller->FindClip("firing");
    if (firing < 0) return false;
    const auto& events = controller->Clips()[static_cast<std::size_t>(firing)].events;
    return std::any_of(events.begin(), events.end(), [](const AnimationEventDef& e) {
        return e.name == SteamBlasterTower::kSteamVisibleEvent;
    });
}

void SetFiring(ok::TowerView& view, bool firing) {
    if (Animator* animator = view.GetAnimator()) animator->SetBool("firing", firing);
}

}  // namespace

SteamBlasterTower::SteamBlasterTower(ok::TowerView& view, ITowersController& towers)
    : Tower(ok::TowerType::SteamBlaster, view), towersController(towers), hasSteamEvent_(HasSteamEvent(view)) {
    view_.Bind(view);
    SetFiring(view, false);
}

void SteamBlasterTower::UpdateTower(float battleDeltaTime, float deltaTime, bool fastForwardMode,
                                    EnemiesController& enemiesController) {
    Tower::UpdateTower(battleDeltaTime, deltaTime, fastForwardMode, enemiesController);
    // A stun silenced the blast; no new one starts until it has worn off.
    if (StunnedDuration <= 0.0f) {
        Enemy* enemy = enemiesController.GetEnemy(Position(), towersController.GetTowerRange(*this), TargetMode,
                                                  TowerType);
        if (enemy != nullptr) {
            if (isShooting) TowerView->Aim(enemy->GetPosition());
            // ReloadProgress is not raised when a blast starts, so this stays true throughout it;
            // raising it midway would hold the blast up.
            if (ReloadProgress <= 0.0f) {
                if (isShooting) {
                    Shoot(battleDeltaTime, enemiesController);
                } else {
                    StartShooting();
                    // The aim above was skipped, since the blast had not begun yet. The view is
                    // turned directly because this tower's own Aim does nothing.
                    TowerView->Aim(enemy->GetPosition());
                }
            }
        } else if (isShooting) {
            StopShooting();
        }
    } else if (isShooting) {
        SilenceTower();
    }
    // Comes last, so the steam gets the angle chosen in this frame.
    view_.Update(TowerView->GetAimAngle(), TowerView->GoldMode());
}

void SteamBlasterTower::StartShooting() {
    isEmitting = false;
    view_.SetEmission(false);
    isShooting = true;
    shootTime = TowerProps::Duration(*this);
    SetFiring(*TowerView, true);
    if (loopingSource == 0) {
        if (ITowersFeedback* feedback = Feedback()) loopingSource = feedback->StartLoop(Kind().loopSound);
    }
    // Without the event nothing else would set isEmitting, and Shoot would return early for as
    // long as an enemy stayed in range.
    if (!hasSteamEvent_) SteamBlasterTower_OnSteamVisible();
}

void SteamBlasterTower::OnAnimationEvent(std::string_view, std::string_view name) {
    // An event arriving after the blast has ended is dropped; it would switch on steam that no
    // later step turns off until the next blast.
    if (name == kSteamVisibleEvent && isShooting) SteamBlasterTower_OnSteamVisible();
}

void SteamBlasterTower::SteamBlasterTower_OnSteamVisible() {
    isEmitting = true;
    view_.SetEmission(true);
}

void SteamBlasterTower::Shoot(float battleDeltaTime, EnemiesController& enemiesController) {
    // The wait for the steam costs no blast time: with a duration of 2 s and the event after 0.5
    // s, the blast takes about 2.5 s.
    if (!isEmitting) return;
    shootTime -= battleDeltaTime;
    // The frame that uses up the time deals no damage.
    if (shootTime <= 0.0f) {
        StopShooting();
        return;
    }
    // Damage is a rate here: 30 per second over a 0.05 s frame takes 1.5.
    enemiesController.DamageEnemiesInCone(Position(), towersController.GetTowerRange(*this), ConeAngle,
                                          TowerView->GetAimDirection(),
                                          TowerProps::Damage(TowerType, Level) * battleDeltaTime, this);
}

void SteamBlasterTower::StopShooting() {
    isEmitting = false;
    view_.SetEmission(false);
    isShooting = false;
    ReloadProgress = TowerProps::Reload(TowerType, Level);
    SetFiring(*TowerView, false);
    SilenceTower();
}

void SteamBlasterTower::SilenceTower() {
    StopLoop();
    isEmitting = false;
    view_.SetEmission(false);
    isShooting = false;
    // Set even when no blast was on, so silencing an idle blaster also restarts its full
    // cool-down.
    ReloadProgress = TowerProps::Reload(TowerType, Level);
    SetFiring(*TowerView, false);
}

void SteamBlasterTower::StopLoop() {
    // Zero means no loop is held, so repeated silencing stops the sound once.
    if (loopingSource == 0) return;
    if (ITowersFeedback* feedback = Feedback()) feedback->StopLoop(loopingSource);
    loopingSource = 0;
}

}  // namespace ok
