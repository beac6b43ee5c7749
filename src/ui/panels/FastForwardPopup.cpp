/*
 * Runs the popup that toggles fast-forward and offers a wave skip at a price. Awake finds the
 * children and connects the buttons, Show and Hide switch visibility together with the outside-tap
 * catcher, and the setters update the buttons in between. The popup decides nothing about the
 * battle: presses go to callbacks set by its owner, which reports the new state back through
 * SetStatusText. Show and Hide do nothing while a popup is animating, so callers cannot assume
 * that either took effect.
 */
#include "ui/panels/FastForwardPopup.h"

#include "economy/Wallet.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/CancelClickCatcher.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"
#include "ui/UiStyle.h"

namespace ok {
namespace {

Text* TextAt(GameObject& root, std::string_view path) {
    GameObject* child = root.Find(path);
    return child != nullptr ? child->GetComponent<Text>() : nullptr;
}

}  // namespace

FastForwardPopup::FastForwardPopup() : PanelPopup(PopupPolicy::For("FastForwardPopup")) {}

void FastForwardPopup::Awake() {
    PanelPopup::Awake();
    // Keeps a repeated Awake from adding the click handlers twice, which would make one press
    // toggle the status on and off again.
    if (wired_) return;
    wired_ = true;
    GameObject& o = GetGameObject();
    timeLeftText_ = TextAt(o, "TimeLeftText");
    statusText_ = TextAt(o, "StatusButton/StatusButtonText");
    priceText_ = TextAt(o, "SkipWaveButton/SkipPriceText");
    if (GameObject* status = o.Find("StatusButton")) {
        statusButton_ = status->GetComponent<Button>();
        if (statusButton_ != nullptr) statusButton_->OnClick.Add([this] { UIEvent_ToggleStatusModeButton(); });
    }
    skipWaveButton_ = o.Find("SkipWaveButton");
    if (auto* skip = skipWaveButton_ != nullptr ? skipWaveButton_->GetComponent<Button>() : nullptr) {
        skip->OnClick.Add([this] { UIEvent_SkipWaveButton(); });
    }
    // The catcher is searched from the root because it sits outside this popup. It gets its
    // component here if the object has none.
    if (GameObject* catcher = o.Root().Find(CatcherName)) {
        catcher_ = catcher->GetComponent<CancelClickCatcher>();
        if (catcher_ == nullptr) catcher_ = &catcher->AddComponent<CancelClickCatcher>();
        catcher_->Awake();
        catcher_->Clicked.Add([this] {
            // A tap while the popup is hidden or any popup is moving is dropped, so the event is
            // raised only for a popup that stands open.
            if (IsVisible() && !UIManager::Get().IsPopupAnimating()) OnClickedOutside.Invoke();
        });
    }
}

std::string_view FastForwardPopup::AnimationName(bool show) const {
    const GameObject* parent = GetGameObject().Parent();
    // The placeholder is recognised by its name alone: any parent whose name contains "Top", with
    // that capital, selects the top animations.
    const bool top = parent != nullptr && parent->Name().find("Top") != std::string::npos;
    if (show) return top ? "ShowTop" : "Show";
    return top ? "HideTop" : "Hide";
}

void FastForwardPopup::Show() {
    if (UIManager::Get().IsPopupAnimating()) return;
    // Visibility is switched without the base animation because this popup plays its own clip,
    // chosen by where it is placed.
    ShowWithoutTriggeringAnimation();
    if (catcher_ != nullptr) catcher_->GetGameObject().SetActive(true);
    if (animator != nullptr) animator->Play(AnimationName(true));
    UiSound::Play("PopupShow");
    SetStatusButtonInteractable(true);
    if (timeLeftText_ != nullptr) {
        timeLeftText_->value = std::string(TimeLeftText);
        timeLeftText_->color = UiStyle::HighlightMain;
    }
    RecenterTimeLeftText();
    // Each opening resets the price, so another cost has to be set after Show. The price text is
    // written only here and does not follow later changes to the field.
    skipWavesHardCost = 10;
    if (priceText_ != nullptr) priceText_->value = std::to_string(skipWavesHardCost);
}

void FastForwardPopup::Hide(bool makeSound, std::function<void()>) {
    if (!IsVisible() || UIManager::Get().IsPopupAnimating()) return;
    HideWithoutTriggeringAnimation();
    if (catcher_ != nullptr) catcher_->GetGameObject().SetActive(false);
    if (animator != nullptr) animator->Play(AnimationName(false));
    if (hideRangeCircle) hideRangeCircle();
    if (makeSound) UiSound::Play("PopupHide");
}

void FastForwardPopup::SetStatusText(bool on) {
    if (statusText_ != nullptr) statusText_->value = on ? "ON" : "OFF";
}

std::string FastForwardPopup::StatusText() const { return statusText_ != nullptr ? statusText_->value : std::string(); }

void FastForwardPopup::SetStatusButtonInteractable(bool interactable) {
    if (statusButton_ != nullptr) statusButton_->interactable = interactable;
}

void FastForwardPopup::SetSkipWaveButton(bool enable) {
    if (skipWaveButton_ == nullptr) return;
    if (skipWaveButton_->ActiveSelf() != enable) skipWaveButton_->SetActive(enable);
    if (auto* button = skipWaveButton_->GetComponent<Button>()) {
        // Recomputed on every call, even when the visibility stays the same, because the balance
        // may have changed. The button does not follow the wallet by itself; the owner has to call
        // again.
        button->interactable = Wallet::CanPay(Currency::Hard, skipWavesHardCost);
    }
}

bool FastForwardPopup::SkipWaveShown() const { return skipWaveButton_ != nullptr && skipWaveButton_->ActiveSelf(); }

bool FastForwardPopup::SkipWaveUsable() const {
    const Button* button = skipWaveButton_ != nullptr ? skipWaveButton_->GetComponent<Button>() : nullptr;
    // Both tests are needed: hiding the button while the price is covered leaves it interactable,
    // though nobody can press it.
    return SkipWaveShown() && button != nullptr && button->interactable;
}

// The label is centred by its own rectangle; nothing moves while its text stays the same.
void FastForwardPopup::RecenterTimeLeftText() {
    if (timeLeftText_ != nullptr && timeLeftText_->value.empty()) timeLeftText_->value = std::string(TimeLeftText);
}

void FastForwardPopup::UIEvent_ToggleStatusModeButton() {
    // The callback is read at the press, not at wiring, so it may be set or replaced after Awake.
    // The label does not change here.
    if (statusButtonCallback_) statusButtonCallback_();
}

void FastForwardPopup::UIEvent_SkipWaveButton() {
    if (skipWaveButtonCallback_) skipWaveButtonCallback_();
}

}  // namespace ok
