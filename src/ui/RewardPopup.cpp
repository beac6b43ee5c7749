/*
 * Shows a reward behind a timed lock. The caller fills it with SetData, which arms the timer, then
 * calls Show, which opens it now or waits until no registered popup animates. Once open, a
 * real-time routine runs UpdateLock each frame, and RefreshLock turns timer and duration into the
 * bar's fill and the button's visibility. The button then runs continueCallback if one is set,
 * else UiEvent_Continue, which records the wave and hides the popup.
 */
#include "ui/RewardPopup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "meta/WorldSetup.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"

namespace ok {

RewardPopup::RewardPopup() : PanelPopup(PopupPolicy::For(PanelName)) {}

RewardPopup::~RewardPopup() {
    // Both routines capture this, so they are cancelled before the object goes away.
    StopRoutine(countdown_);
    StopRoutine(pendingShow_);
}

void RewardPopup::StopRoutine(RoutineId& id) {
    // Id 0 means no routine; the reference lets the caller's field be cleared along with the
    // cancel.
    if (id != 0) Routines::Get().Cancel(id);
    id = 0;
}

void RewardPopup::Awake() {
    PanelPopup::Awake();
    if (wired_) return;
    wired_ = true;
    GameObject& o = GetGameObject();
    if (GameObject* t = o.Find("Title")) title_ = t->GetComponent<Text>();
    if (GameObject* b = o.Find("Body")) text_ = b->GetComponent<Text>();
    if (GameObject* i = o.Find("Image")) {
        imageObject_ = i;
        image_ = i->GetComponent<Image>();
    }
    lockBar_ = o.Find("LockBar");
    if (lockBar_ != nullptr) {
        if (GameObject* fill = lockBar_->Find("Fill")) lockFill_ = fill->GetComponent<Image>();
    }
    if (GameObject* c = o.Find("ContinueButton")) {
        continueButton_ = c->GetComponent<Button>();
        buttonText_ = c->GetComponent<Text>();
        if (continueButton_ != nullptr) {
            continueButton_->OnClick.Add([this] {
                // Looked up at each press, so the callback may be set after Awake. It replaces
                // UiEvent_Continue entirely, including the recording of the wave and the hide.
                if (continueCallback) continueCallback();
                else UiEvent_Continue();
            });
        }
    }
    RefreshLock();
}

void RewardPopup::SetData(int waveNumber, std::string_view title, std::string_view imageSprite, Color imageColor,
                          std::string_view text, std::string_view buttonText, float lockSeconds) {
    if (!wired_) Awake();
    wave = waveNumber;
    if (title_ != nullptr) title_->value = std::string(title);
    if (text_ != nullptr) text_->value = std::string(text);
    if (buttonText_ != nullptr) buttonText_->value = std::string(buttonText);
    if (image_ != nullptr) {
        image_->spriteId = std::string(imageSprite);
        image_->color = imageColor;
    }
    // An infinite time would never run down and the button would stay hidden, so it becomes 0, as
    // does a negative one; 0 means no lock.
    duration = std::isfinite(lockSeconds) ? std::max(0.0f, lockSeconds) : 0.0f;
    timer = duration;
    RefreshLock();
}

void RewardPopup::SetImageScale(float scale) {
    if (imageObject_ == nullptr || !std::isfinite(scale) || scale <= 0.0f) return;
    imageObject_->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

void RewardPopup::Show() {
    if (!wired_) Awake();
    if (IsOpen()) return;
    if (UIManager::Get().IsPopupAnimating()) {
        // A reward must not be lost because another panel was still sliding.
        if (pendingShow_ != 0) return;
        RoutineOptions options;
        options.owner = &GetGameObject();
        options.realtime = true;
        pendingShow_ = Routines::Get().WaitUntil([] { return !UIManager::Get().IsPopupAnimating(); },
                                                 [this] {
                                                     // Cleared first, so that Show can queue a new wait
                                                     // if another panel has started to move.
                                                     pendingShow_ = 0;
                                                     Show();
                                                 },
                                                 options);
        return;
    }
    PanelPopup::Show();
    // The base may refuse to open; the timer then stays whole for the next try.
    if (!IsOpen()) return;
    UiSound::Play(ShowSound);
    RefreshLock();
    StartCountdown();
}

void RewardPopup::StartCountdown() {
    StopRoutine(countdown_);
    if (timer <= 0.0f) return;
    RoutineOptions options;
    options.owner = &GetGameObject();
    options.realtime = true;
    countdown_ = Routines::Get().Start(
        [this]() -> float {
            UpdateLock(Time::UnscaledDeltaTime());
            // Returning 0 asks for the next frame and a negative value ends the routine. Hiding
            // ends it early, with the remaining time kept in timer.
            if (timer > 0.0f && IsVisible()) return 0.0f;
            countdown_ = 0;
            return -1.0f;
        },
        0.0f, options);
}

void RewardPopup::UpdateLock(float realDt) {
    if (timer <= 0.0f) return;
    if (std::isfinite(realDt) && realDt > 0.0f) timer = std::max(0.0f, timer - realDt);
    RefreshLock();
}

void RewardPopup::RefreshLock() {
    const bool locked = timer > 0.0f;
    if (lockBar_ != nullptr) lockBar_->SetActive(locked);
    // With a duration of 1.5 and 0.3 seconds left the bar is 0.2 full; the test avoids dividing by
    // zero.
    if (lockFill_ != nullptr) lockFill_->fillAmount = duration > 0.0f ? std::clamp(timer / duration, 0.0f, 1.0f) : 0.0f;
    if (continueButton_ != nullptr) continueButton_->GetGameObject().SetActive(!locked);
}

void RewardPopup::UiEvent_Continue() {
    if (IsLocked() || !IsOpen()) return;
    UiSound::Play("ButtonToggle");
    UIManager& ui = UIManager::Get();
    const int world = WorldSetup::WorldIndex();
    // Without a wave (a login-streak day) there is nothing to remember; a second press while a
    // refused hide waits must not record the popup twice.
    if (wave >= 1 && !ui.WasRewardPopoupConfirmed(world, wave)) ui.NotifyRewardPopupConfirmation(world, wave);
    Hide(true, nullptr);
}

}  // namespace ok
