/*
 * Moves a walker along its path in jumps, one per stop. Update first pauses the enemy and plays
 * TeleportOut, then raises its distance and plays TeleportIn, and after resumeDelay lets it walk
 * again. stoppedByTeleport_ marks the whole stop, and a non-negative timeLastTeleportInStarted
 * marks that its jump is done. pauseTimer measures the interval and the wait before the jump,
 * while time measures the reappearance.
 */
#include "enemies/logic/TeleportLogic.h"

#include <algorithm>

#include "enemies/EnemiesController.h"
#include "enemies/logic/StepOvershoot.h"
#include "enemies/IEnemiesBattle.h"
#include "enemies/WalkablePath.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"

namespace ok {

void TeleportLogic::SetUp(Enemy& enemy, const WalkablePath& path, EnemiesController& controller) {
    Attach(enemy, controller);
    path_ = &path;
    GameObject* fx = enemy.GetGameObject().Find("TeleportFX");
    teleportFx_ = fx != nullptr ? fx->GetComponent<ParticleEmitter>() : nullptr;
    ListenToEvents(ViewAnimator());
    time = 0;
    timeLastTeleportInStarted = -1;
    stoppedByTeleport_ = false;
}

void TeleportLogic::Update(float dt) {
    Enemy* enemy = Self();
    if (enemy == nullptr || !enemy->IsAlive() || path_ == nullptr) return;
    time += dt;
    enemy->pauseTimer += dt;
    const float length = path_->Length();

    if (!stoppedByTeleport_) {
        if (enemy->pauseTimer > enemy->pausesEveryNumSeconds && enemy->distance < length - NoTeleportNearEnd) {
            stoppedByTeleport_ = true;
            enemy->paused = true;
            enemy->pauseTimer = StepOvershoot(enemy->pauseTimer - enemy->pausesEveryNumSeconds, dt);
            // Drawn only now, because the overrun above is measured against the old interval.
            enemy->pausesEveryNumSeconds = Controller().RandomRange(NextIntervalMin, NextIntervalMax);
            PlayViewClip("TeleportOut");
            PlaySound(sounds_.teleportOut);
        }
        return;
    }

    // One jump per stop, however short the template's stop is.
    if (timeLastTeleportInStarted < 0 && enemy->pauseTimer > enemy->pausesForDuration) {
        enemy->pauseTimer = 0;
        // A stop begins more than 4.5 units before the end and a jump is at most 4, so a walker
        // that stayed put lands short of the end; the cap holds for one that was moved on
        // meanwhile.
        enemy->distance = std::min(enemy->distance + Controller().RandomRange(MinJump, MaxJump), length);
        enemy->SetPosition(path_->GetCoordinates(enemy->distance) + enemy->randomPositionOffset);
        // The prediction is given the enemy after its distance and position have changed, so it
        // must come after both.
        enemy->SetNextPosition(Controller().PredictNextPosition(*enemy, dt));
        PlayViewClip("TeleportIn");
        PlaySound(sounds_.teleportIn);
        timeLastTeleportInStarted = time;
    }
    // With a resumeDelay of 1, a jump at time 12.4 ends the stop in the first step past 13.4.
    if (timeLastTeleportInStarted >= 0 && time > timeLastTeleportInStarted + sounds_.resumeDelay) {
        stoppedByTeleport_ = false;
        enemy->paused = false;
        enemy->pauseTimer = 0;
        timeLastTeleportInStarted = -1;
        if (Animator* animator = ViewAnimator()) {
            // A walk clip that is already playing is left to run on.
            if (!animator->IsInState("Walk") && !animator->IsInState("WalkBite")) enemy->PlayWalkAnimation();
        }
    }
}

void TeleportLogic::OnAnimationEvent(const AnimationEventInfo& info) {
    // The sparkles restart with each vanishing and each reappearance.
    if (info.name == "TeleportFx" && teleportFx_ != nullptr) teleportFx_->Emit(24);
}

void TeleportLogic::PlaySound(std::string_view slot) const {
    if (IEnemiesBattle* battle = Controller().Battle()) battle->PlaySound(slot, false);
}

void TeleportLogic::Cleanup() {
    stoppedByTeleport_ = false;
    timeLastTeleportInStarted = -1;
}

}  // namespace ok
