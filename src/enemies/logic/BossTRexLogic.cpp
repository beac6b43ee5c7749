/*
 * Runs a stop-and-roar cycle: Update asks PeriodicStop when to halt and sets the animator's "roar"
 * flag, and animation events then bring the camera shakes, the sound and the speed boost. The
 * roar's effects thus follow the animation rather than the halt itself. The animator may be the
 * body's own or the view's, and a separate body animator is told here when to walk and when to
 * die.
 */
#include "enemies/logic/BossTRexLogic.h"

#include "enemies/EnemiesController.h"
#include "enemies/IEnemiesBattle.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"

namespace ok {

void BossTRexLogic::SetUp(Enemy& enemy, EnemiesController& controller) {
    Attach(enemy, controller);
    GameObject* body = enemy.GetGameObject().Find("Enemy_T-Rex00");
    animator_ = body != nullptr ? body->GetComponent<Animator>() : nullptr;
    if (animator_ == nullptr) animator_ = ViewAnimator();
    showedDeath_ = false;
    SetRoar(false);
    if (animator_ != nullptr && animator_ != ViewAnimator() && animator_->HasState("Walk")) {
        // The walk starts at a random point of the clip, so two bosses need not step in unison.
        animator_->Play("Walk", controller.RandomRange(0.0f, 1.0f));
    }
    ListenToEvents(animator_);
}

void BossTRexLogic::Update(float dt) {
    Enemy* enemy = Self();
    if (enemy == nullptr) return;
    // The flag makes this happen once per life; SetUp clears it for the next spawn.
    if (!enemy->IsAlive() && !showedDeath_) {
        // The body's own animator is not the view's: it needs telling that the boss fell.
        showedDeath_ = true;
        if (animator_ != nullptr && animator_ != ViewAnimator()) animator_->Play("Die");
    }
    switch (stop_.Advance(*enemy, Controller(), dt)) {
        case PeriodicStop::Change::Stopped: SetRoar(true); break;
        case PeriodicStop::Change::Resumed: SetRoar(false); break;
        case PeriodicStop::Change::None: break;
    }
}

void BossTRexLogic::SetRoar(bool on) const {
    Enemy* enemy = Self();
    if (on && (enemy == nullptr || !enemy->IsAlive())) return;
    if (animator_ != nullptr) animator_->SetBool("roar", on);
}

void BossTRexLogic::OnAnimationEvent(const AnimationEventInfo& info) {
    Enemy* enemy = Self();
    if (enemy == nullptr || !enemy->IsAlive()) return;
    IEnemiesBattle* battle = Controller().Battle();
    // Events that fire while a popup holds the game are dropped, not saved for later.
    if (battle != nullptr && battle->UIShouldPauseGame()) return;
    if (info.name == "stomp") {
        Camera::Main().ShakeOnce(0.35f, 12.0f, 0.0f, 0.25f);
    } else if (info.name == "roar") {
        Roar();
    }
}

void BossTRexLogic::Roar() const {
    Camera::Main().ShakeOnce(1.2f, 7.0f, 0.2f, 2.0f);
    if (IEnemiesBattle* battle = Controller().Battle()) battle->PlaySound("TRexRoarSound", true);
    const Enemy* self = Self();
    auto boost = [self](Enemy* other) {
        if (other == self || other->isDead || other->removeFromActive) return;
        // The values are assigned, not added up, so a second roar within 3 seconds restarts the
        // timer and the factor stays 2.
        other->indianaWhipSpeedFactor = RoarSpeedFactor;
        other->indianaWhipTimer = RoarBoostSeconds;
    };
    // Those waiting to join the next step hear it too.
    for (Enemy* other : Controller().ActiveEnemies()) boost(other);
    for (Enemy* other : Controller().GeneratedEnemies()) boost(other);
}

void BossTRexLogic::Cleanup() { SetRoar(false); }

}  // namespace ok
