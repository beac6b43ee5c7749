#pragma once
// The base of every panel that opens over the battle: one way of showing, hiding and animating,
// and the policies UIManager asks about (dismissed by a tap outside, pauses the game, modal,
// blurs the battle). Lives on the panel's root object; the object being active is the panel
// being visible.
//
// Show and Hide are refused while any popup is animating (UIManager::IsPopupAnimating), so
// two panels never swap mid-animation; callers that must do both use the variants without
// animation. A hide deactivates the object a moment later; showing again before that cancels
// the pending deactivation, so a panel reopened at once stays open.
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routines.h"

namespace ok {

class Animator;

class Popup : public Component {
public:
    static constexpr std::string_view HideStateName = "Hide";
    static constexpr std::string_view ShowStateName = "Show";
    static constexpr float kShowAnimationSeconds = 0.35f;
    static constexpr float kHideDelaySeconds = 0.35f;
    static constexpr float kQuickHideDelaySeconds = 0.25f;
    // The slide of a panel without an animator of its own (canvas pixels).
    static constexpr float kSlideDistance = 140.0f;

    Popup() = default;
    ~Popup() override;

    Event<> OnShow;
    Event<> OnHide;

    // Finds the animator and remembers the resting place (UIManager calls it at registration).
    virtual void Awake();

    virtual void Show();
    virtual void ShowWithoutTriggeringAnimation();
    virtual void HideWithoutTriggeringAnimation();
    virtual void Hide(bool makeSound, std::function<void()> onAnimationFinished = nullptr);
    virtual void Dismiss() { Hide(true, nullptr); }
    [[nodiscard]] virtual bool IsDismissable() const { return true; }
    [[nodiscard]] virtual bool DismissesLast() const { return false; }
    [[nodiscard]] virtual bool ShouldPauseGame() const { return true; }
    [[nodiscard]] virtual bool IsModal() const { return true; }
    [[nodiscard]] virtual bool ShouldBlurBackground() const { return true; }

    // The object is active (a hiding panel stays visible until it is deactivated).
    [[nodiscard]] bool IsVisible() const;
    [[nodiscard]] bool IsAnimating() const { return isAnimating; }
    // Visible and not on its way out.
    [[nodiscard]] bool IsOpen() const { return IsVisible() && pendingDisable_ == 0; }
    void ResetAnimationFlag() { isAnimating = false; }
    void DisableSelf();

    [[nodiscard]] Animator* GetAnimator() const { return animator; }

protected:
    // Deactivates the object after a delay (real time), unless shown again first.
    void DisableLater(float seconds);
    void CancelPendingDisable();
    // A short slide in or out for panels without an animator.
    void Slide(bool in);

    bool isAnimating = false;
    Animator* animator = nullptr;

private:
    RoutineId pendingDisable_ = 0;
    RoutineId animationFlagReset_ = 0;
    RoutineId hideWatch_ = 0;
    Vec2 restPosition_{};
    bool awake_ = false;
};

// Asked of every popup several times a frame (does anything pause the game, is one modal).
inline bool Popup::IsVisible() const { return IsAttached() && GetGameObject().ActiveSelf(); }

}  // namespace ok
