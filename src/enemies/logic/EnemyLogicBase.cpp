/*
 * Ties a behaviour object to one enemy and passes its animators' callbacks on to the
 * OnAnimationEvent and OnClipFinished hooks. Attach comes first in a set-up, since it drops the
 * old subscriptions, and the ListenTo calls follow it.
 */
#include "enemies/logic/EnemyLogicBase.h"

#include "enemies/EnemyViewBase.h"
#include "engine/Animator.h"

namespace ok {

void EnemyLogicBase::Attach(Enemy& enemy, EnemiesController& controller) {
    Unsubscribe();
    enemy_ = &enemy;
    self_ = EnemyHandle(&enemy);
    controller_ = &controller;
}

void EnemyLogicBase::GameOverCleanup() {
    // Unsubscribing first keeps whatever clips or flags Cleanup changes from calling back into the
    // behaviour.
    Unsubscribe();
    Cleanup();
}

void EnemyLogicBase::Unsubscribe() {
    // The animators belong to the enemy object this behaviour lives on, so they are still there.
    if (eventSource_ != nullptr) eventSource_->OnEvent.Remove(eventSubscription_);
    if (finishSource_ != nullptr) finishSource_->OnClipFinished.Remove(finishSubscription_);
    eventSource_ = nullptr;
    finishSource_ = nullptr;
    eventSubscription_ = 0;
    finishSubscription_ = 0;
}

void EnemyLogicBase::ListenToEvents(Animator* animator) {
    // One source at a time: a second call is ignored until Unsubscribe clears the first.
    if (animator == nullptr || eventSource_ != nullptr) return;
    eventSource_ = animator;
    eventSubscription_ = animator->OnEvent.Add([this](const AnimationEventInfo& info) { OnAnimationEvent(info); });
}

void EnemyLogicBase::ListenToClipFinished(Animator* animator) {
    if (animator == nullptr || finishSource_ != nullptr) return;
    finishSource_ = animator;
    finishSubscription_ = animator->OnClipFinished.Add([this](std::string_view clip) { OnClipFinished(clip); });
}

Animator* EnemyLogicBase::ViewAnimator() const {
    if (enemy_ == nullptr || enemy_->EnemyView() == nullptr) return nullptr;
    return enemy_->EnemyView()->GetAnimator();
}

// False when there is no animator or it did not play the clip, so a caller should not wait for its
// end.
bool EnemyLogicBase::PlayViewClip(std::string_view clip) const {
    Animator* animator = ViewAnimator();
    return animator != nullptr && animator->Play(clip);
}

}  // namespace ok
