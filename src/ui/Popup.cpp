/*
 * Runs the life of a panel from opening to deactivation. Show activates the object and starts its
 * animator or, without one, a slide; Hide plays the reverse and schedules DisableSelf. A non-zero
 * pendingDisable_ marks a panel on its way out, and isAnimating marks one in motion. The timers
 * run in real time, so a paused game does not hold a panel half open.
 */
#include "ui/Popup.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Tweens.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"

namespace ok {

Popup::~Popup() {
    // The routines capture this, so any still waiting must not outlive the popup.
    for (RoutineId id : {pendingDisable_, animationFlagReset_, hideWatch_}) {
        if (id != 0) Routines::Get().Cancel(id);
    }
}

void Popup::Awake() {
    awake_ = true;
    animator = GetGameObject().GetComponent<Animator>();
    // Has to be recorded before the first slide moves the panel, because slides and DisableSelf
    // return to it.
    if (const auto* rt = GetGameObject().GetComponent<RectTransform>()) restPosition_ = rt->position;
}

void Popup::DisableSelf() {
    CancelPendingDisable();
    GetGameObject().SetActive(false);
    isAnimating = false;
    if (awake_) {
        // The slide is stopped before the position is restored, or its next step would move the
        // panel again. Without Awake there is no recorded place to go back to.
        Tweens::Get().KillTarget(GetGameObject());
        if (auto* rt = GetGameObject().GetComponent<RectTransform>()) rt->position = restPosition_;
    }
}

void Popup::CancelPendingDisable() {
    if (pendingDisable_ != 0) {
        Routines::Get().Cancel(pendingDisable_);
        pendingDisable_ = 0;
    }
}

void Popup::DisableLater(float seconds) {
    CancelPendingDisable();
    RoutineOptions options;
    options.owner = &GetGameObject();
    options.realtime = true;
    pendingDisable_ = Routines::Get().Delay(seconds, [this] {
        // Cleared first, so DisableSelf does not try to cancel the routine that is running it.
        pendingDisable_ = 0;
        DisableSelf();
    }, options);
}

void Popup::Slide(bool in) {
    auto* rt = GetGameObject().GetComponent<RectTransform>();
    if (rt == nullptr) return;
    Tweens& tweens = Tweens::Get();
    const Vec2 rest = restPosition_;
    const Vec2 away = rest - Vec2{0.0f, kSlideDistance};
    if (in) rt->position = away;
    // Both lengths are below the 0.35 second delays, so a slide ends before the flag reset or the
    // deactivation. Halfway, at t 0.5, a closing panel is 70 below its rest.
    tweens.Value(0.0f, 1.0f, in ? 0.3f : 0.2f, [rt, rest, away, in](float t) {
             rt->position = in ? Vec2::Lerp(away, rest, t) : Vec2::Lerp(rest, away, t);
         })
        .SetEase(in ? EaseType::OutBack : EaseType::InQuad)
        .SetRealtime()
        .SetOwner(&GetGameObject());
}

void Popup::Show() {
    if (!awake_) Awake();
    // A panel on its way out counts as hidden: reopening it keeps it open.
    if ((IsVisible() && pendingDisable_ == 0) || UIManager::Get().IsPopupAnimating()) return;
    CancelPendingDisable();
    GetGameObject().SetActive(true);
    OnShow.Invoke();
    if (animator != nullptr) {
        animator->Play(ShowStateName, 0.0f);
        // A zero-length update applies the start of the Show state now instead of at the next
        // frame.
        animator->Update(0.0f);
    } else {
        Tweens::Get().KillTarget(GetGameObject());
        Slide(true);
    }
    isAnimating = true;
    // An older timer would clear the flag too early for this showing.
    if (animationFlagReset_ != 0) Routines::Get().Cancel(animationFlagReset_);
    RoutineOptions options;
    options.owner = &GetGameObject();
    options.realtime = true;
    animationFlagReset_ = Routines::Get().Delay(kShowAnimationSeconds, [this] {
        animationFlagReset_ = 0;
        isAnimating = false;
    }, options);
    UiSound::Play("ButtonToggle");
    UiSound::Play("PopupShow");
}

void Popup::ShowWithoutTriggeringAnimation() {
    if (!awake_) Awake();
    CancelPendingDisable();
    GetGameObject().SetActive(true);
    // There is no visibility check, so listeners are called even if the panel was already open.
    OnShow.Invoke();
}

void Popup::HideWithoutTriggeringAnimation() {
    // A running animation does not block this hide, unlike Hide below.
    if (!IsVisible() || pendingDisable_ != 0) return;
    OnHide.Invoke();
    isAnimating = false;
    DisableLater(kQuickHideDelaySeconds);
}

void Popup::Hide(bool makeSound, std::function<void()> onAnimationFinished) {
    if (!IsVisible() || pendingDisable_ != 0 || UIManager::Get().IsPopupAnimating()) return;
    OnHide.Invoke();
    DisableLater(kHideDelaySeconds);
    if (animator != nullptr) {
        animator->Play(HideStateName, 0.0f);
        isAnimating = true;
        if (hideWatch_ != 0) Routines::Get().Cancel(hideWatch_);
        RoutineOptions options;
        options.owner = &GetGameObject();
        options.realtime = true;
        // Stops with the object: a hide animation longer than the deactivation never reports.
        hideWatch_ = Routines::Get().Start(
            [this, done = std::move(onAnimationFinished)]() -> float {
                if (!GetGameObject().ActiveSelf()) {
                    hideWatch_ = 0;
                    return -1.0f;
                }
                if (animator->IsInState(HideStateName) && animator->NormalizedTime() >= 1.0f) {
                    // The state is cleared before the callback, so this popup no longer counts as
                    // animating if the callback opens another.
                    isAnimating = false;
                    hideWatch_ = 0;
                    if (done) done();
                    return -1.0f;
                }
                // Zero asks to be run again, while the negative results above end the watch.
                return 0.0f;
            },
            0.0f, options);
    } else {
        Tweens::Get().KillTarget(GetGameObject());
        Slide(false);
    }
    if (makeSound) UiSound::Play("PopupHide");
}

}  // namespace ok
