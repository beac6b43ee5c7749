/*
 * Drives a stop-and-stomp cycle in two halves: Update lets PeriodicStop decide when the boss halts
 * and mirrors that into the animator's "stomp" flag, and the clip's "stomp" event later triggers
 * the stun. The stun therefore lands with the animation, not at the moment of stopping.
 */
#include "enemies/logic/Boss0Logic.h"

#include "enemies/EnemiesController.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "enemies/ITowerStunner.h"

namespace ok {

void Boss0Logic::SetUp(Enemy& enemy, EnemiesController& controller) {
    Attach(enemy, controller);
    GameObject& self = enemy.GetGameObject();
    if (GameObject* armor = self.Find("Armor")) {
        // A reused enemy object may come back with armor pieces switched off, so each is switched
        // on again.
        for (std::size_t i = 0; i < armor->ChildCount(); ++i) armor->GetChild(i)->SetActive(true);
    }
    triggerTowerStun_ = self.Find("TowerStunTrigger");
    SetStomp(false);
    ListenToEvents(ViewAnimator());
}

void Boss0Logic::Update(float dt) {
    Enemy* enemy = Self();
    if (enemy == nullptr) return;
    switch (stop_.Advance(*enemy, Controller(), dt)) {
        case PeriodicStop::Change::Stopped: SetStomp(true); break;
        case PeriodicStop::Change::Resumed: SetStomp(false); break;
        case PeriodicStop::Change::None: break;
    }
}

// Switching off is allowed for a dead or vanished boss too, so SetUp and Cleanup can clear a flag
// left from before.
void Boss0Logic::SetStomp(bool on) const {
    Enemy* enemy = Self();
    // A body plays its death; it does not get up to stomp.
    if (on && (enemy == nullptr || !enemy->IsAlive())) return;
    if (Animator* animator = ViewAnimator()) animator->SetBool("stomp", on);
}

void Boss0Logic::OnAnimationEvent(const AnimationEventInfo& info) {
    if (info.name == "stomp") TriggerTowerStun();
}

void Boss0Logic::TriggerTowerStun() const {
    Enemy* enemy = Self();
    if (enemy == nullptr || !enemy->IsAlive()) return;
    ITowerStunner* towers = Controller().GetTowersController();
    if (towers == nullptr) return;
    Vec2 at = enemy->ObjectPosition();
    if (triggerTowerStun_ != nullptr) {
        const Vec3 p = triggerTowerStun_->GetTransform().Position();
        at = {p.x, p.y};
    }
    towers->StunTowersInRange(at, StunRange, StunDuration);
}

void Boss0Logic::Cleanup() { SetStomp(false); }

}  // namespace ok
