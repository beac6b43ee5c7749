/*
 * Counts down to a whip crack, pauses the enemy for the Whip clip and speeds up the enemies around
 * it. Update starts the clip, and the clip's "whip" event calls Whip, which applies the boost.
 * FinishWhipping follows when the clip ends or gives way to another; it draws the next wait and
 * sets the enemy walking again.
 */
#include "enemies/logic/IndianaLogic.h"

#include "enemies/EnemiesController.h"
#include "enemies/IEnemiesBattle.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"

namespace ok {

void IndianaLogic::SetUp(Enemy& enemy, EnemiesController& controller) {
    Attach(enemy, controller);
    whipFx_ = enemy.GetGameObject().Find("WhipFX");
    timeToWhip = controller.RandomRange(3.0f, 4.0f);
    whipping_ = false;
    ListenToEvents(ViewAnimator());
    ListenToClipFinished(ViewAnimator());
}

void IndianaLogic::Update(float dt) {
    Enemy* enemy = Self();
    if (enemy == nullptr || !enemy->IsAlive()) return;
    if (whipping_) {
        // Another clip (a jump from a hit) cut the whip short: walk on rather than stand forever.
        Animator* animator = ViewAnimator();
        if (animator == nullptr || !animator->IsInState("Whip")) FinishWhipping();
        return;
    }
    if (!(timeToWhip > 0.0f)) return;
    timeToWhip -= dt;
    if (timeToWhip > 0.0f) return;
    Animator* animator = ViewAnimator();
    if (animator == nullptr || !animator->HasState("Whip")) {
        // Without the clip there is nothing to wait for: crack it now and walk on.
        Whip();
        timeToWhip = Controller().RandomRange(3.0f, 4.0f);
        return;
    }
    whipping_ = true;
    enemy->paused = true;
    animator->Play("Whip");
}

void IndianaLogic::OnAnimationEvent(const AnimationEventInfo& info) {
    if (info.name == "whip") Whip();
}

void IndianaLogic::OnClipFinished(std::string_view clip) {
    // Other clips finish on this animator too, hence the name check. The flag ignores a finish
    // that comes after Update has already ended the whip.
    if (whipping_ && clip == "Whip") FinishWhipping();
}

void IndianaLogic::FinishWhipping() {
    Enemy* enemy = Self();
    // Cleared before the check, so the flag does not stay set when the enemy is dead or gone.
    whipping_ = false;
    if (enemy == nullptr || !enemy->IsAlive()) return;
    timeToWhip = Controller().RandomRange(3.0f, 4.0f);
    enemy->paused = false;
    enemy->PlayWalkAnimation();
}

void IndianaLogic::Whip() const {
    const Enemy* enemy = Self();
    if (enemy == nullptr || !enemy->IsAlive()) return;
    for (Enemy* near : Controller().GetEnemiesInRadius(enemy->ObjectPosition(), WhipRange)) {
        // Set, not multiplied: a second crack within the 3 seconds starts the time over and leaves
        // the factor at 2.
        near->indianaWhipSpeedFactor = WhipSpeedFactor;
        near->indianaWhipTimer = WhipBoostSeconds;
    }
    if (whipFx_ != nullptr) {
        // Switched off first, so that switching it on is a real change even if the effect is still
        // active from the last crack.
        whipFx_->SetActive(false);
        whipFx_->SetActive(true);
        if (ParticleEmitter* particles = whipFx_->GetComponent<ParticleEmitter>()) particles->Play();
    }
    if (IEnemiesBattle* battle = Controller().Battle()) battle->PlaySound("IndianaWhipSound", true);
}

}  // namespace ok
