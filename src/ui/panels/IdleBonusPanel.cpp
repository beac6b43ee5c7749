/*
 * Shows the idle reward, offers an advert that multiplies it and counts the figure up once the
 * advert was watched. The setters may come in any order, as each redraws what depends on it. The
 * label is always computed from the base reward, the watched flag and the animation time, and is
 * never itself a source. Scene updates advance the count-up while the panel is visible, and the
 * two buttons' outcomes leave through callbacks.
 */
#include "ui/panels/IdleBonusPanel.h"

#include <algorithm>
#include <cmath>

#include "core/NumberFormatter.h"
#include "core/SaturatingMath.h"
#include "economy/SoftCurrencyIcon.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "meta/WorldSetup.h"
#include "ui/PanelWidgets.h"
#include "ui/UiStyle.h"

namespace ok {
namespace {

template <class T>
T* ComponentOf(GameObject* object) {
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

}  // namespace

IdleBonusPanel::IdleBonusPanel() : PanelPopup(PopupPolicy::For("IdleBonusPanel")) {}

void IdleBonusPanel::Awake() {
    PanelPopup::Awake();
    // The scene handler below is added once with the rest; a second one would advance the count-up
    // twice per frame.
    if (wired_) return;
    wired_ = true;
    GameObject& root = GetGameObject();
    rewardText_ = ComponentOf<Text>(root.Find("RewardText"));
    waveSection_ = root.Find("WaveSection");
    waveText_ = ComponentOf<Text>(root.Find("WaveSection/WaveText"));
    softIcon_ = ComponentOf<Image>(root.Find("SoftIcon"));
    adPanel_ = root.Find("AdPanel");
    playAdImage_ = ComponentOf<Image>(root.Find("AdPanel/PlayAdButton"));
    continueButton_ = root.Find("IdleContinueButton");
    continueAfterAdButton_ = root.Find("IdleContinueAfterAdButton");
    auto wire = [](GameObject* button, auto handler) {
        if (auto* b = ComponentOf<Button>(button)) b->OnClick.Add(handler);
    };
    wire(continueButton_, [this] { UiEvent_Continue(); });
    wire(continueAfterAdButton_, [this] { UiEvent_Continue(); });
    wire(root.Find("AdPanel/IdleAdContinueButton"), [this] { UiEvent_Continue(); });
    wire(root.Find("AdPanel/PlayAdButton"), [this] { UiEvent_PlayAd(); });
    // The count-up runs on the frame time while the panel shows.
    if (Scene* scene = root.GetScene()) {
        scene->OnUpdate.Add([this](float frameTime) {
            if (IsVisible()) UpdateReward(frameTime);
        });
    }
}

void IdleBonusPanel::Show() {
    PanelPopup::Show();
    if (softIcon_ != nullptr) softIcon_->spriteId = std::string(SoftCurrencyIcon(WorldSetup::WorldIndex()));
    if (rewardText_ != nullptr) rewardText_->color = UiStyle::BlueText;
    if (playAdImage_ != nullptr) playAdImage_->color = UiStyle::ButtonBlue;
    // Cancels a count-up started before the panel opened, so the label shows the final amount at
    // once.
    animateReward_ = false;
    RefreshLabel();
}

void IdleBonusPanel::SetBaseReward(std::uint64_t reward) {
    baseReward_ = reward;
    RefreshLabel();
}

void IdleBonusPanel::SetAdWatched(bool watched) {
    adWatched_ = watched;
    // Watching the advert restarts the count-up from zero. Passing false only returns the label to
    // the base reward; the buttons stay as they are until SetAdReady.
    if (watched) {
        rewardAnimationTime_ = 0.0f;
        animateReward_ = true;
        ShowAdPanel(false);
    }
    RefreshLabel();
}

void IdleBonusPanel::SetWaveProgress(int wavesProgressed) {
    wavesProgressed_ = std::max(0, wavesProgressed);
    SetShown(waveSection_, wavesProgressed_ > 0);
    if (waveText_ != nullptr) waveText_->value = WaveText(wavesProgressed_);
    // The panel's height depends on whether the wave section is shown, so it is set again with
    // each new count.
    if (auto* rect = GetGameObject().GetComponent<RectTransform>()) rect->size.y = Height();
}

float IdleBonusPanel::Height() const { return wavesProgressed_ > 0 ? HeightWithWaves : HeightWithoutWaves; }

std::string IdleBonusPanel::WaveText(int waves) {
    return NumberFormatter::Format(static_cast<std::uint64_t>(std::max(0, waves))) + " " + (waves == 1 ? "WAVE" : "WAVES");
}

// An advert that is not ready hides the offer in either case. One that is ready shows it only if
// none was watched; after a watched advert the panel is left as it stands.
void IdleBonusPanel::SetAdReady(bool adReady) {
    if (!adWatched_) ShowAdPanel(true);
    if (!adReady) ShowAdPanel(false);
}

bool IdleBonusPanel::AdPanelShown() const { return adPanel_ != nullptr && adPanel_->ActiveSelf(); }

// Shows one of three things: the advert panel, the plain continue button or the one used after an
// advert. It reads adWatched_, so that flag must be set before the call, as AdFinished does.
void IdleBonusPanel::ShowAdPanel(bool shown) {
    SetShown(adPanel_, shown);
    SetShown(continueButton_, !shown && !adWatched_);
    SetShown(continueAfterAdButton_, !shown && adWatched_);
}

void IdleBonusPanel::AdFinished() {
    rewardAnimationTime_ = 0.0f;
    adWatched_ = true;
    animateReward_ = true;
    ShowAdPanel(false);
    RefreshLabel();
}

void IdleBonusPanel::UpdateReward(float frameTime) {
    if (!animateReward_) return;
    // A negative, infinite or NaN frame time counts as zero; a NaN added to the clock would stay
    // there and spoil the label.
    if (!std::isfinite(frameTime) || frameTime < 0.0f) frameTime = 0.0f;
    rewardAnimationTime_ = std::min(rewardAnimationTime_ + frameTime, RewardAnimationDuration);
    // Once the clock is full the flag drops, so the last redraw prints TotalReward itself rather
    // than an interpolated value.
    if (rewardAnimationTime_ >= RewardAnimationDuration) animateReward_ = false;
    RefreshLabel();
}

std::uint64_t IdleBonusPanel::Tripled(std::uint64_t reward) {
    // The product is formed in float, so rewards above 16,777,216 may be rounded. A double outside
    // the 64-bit range has no defined cast, hence the saturating conversion.
    return SaturatingToU64(static_cast<double>(static_cast<float>(reward) * AdBonusMultiplier));
}

std::uint64_t IdleBonusPanel::TotalReward() const { return adWatched_ ? Tripled(baseReward_) : baseReward_; }

std::string IdleBonusPanel::RewardLabel() const {
    if (!animateReward_) return NumberFormatter::Format(TotalReward());
    const double from = static_cast<double>(baseReward_);
    const double to = static_cast<double>(TotalReward());
    // Doubling the seconds makes t reach 1 after half a second. Counting from 100 to 300, the
    // label reads 200 at 0.25 seconds.
    const double t = 2.0 * static_cast<double>(rewardAnimationTime_);
    return NumberFormatter::Format(SaturatingToU64(from + (to - from) * t));
}

void IdleBonusPanel::RefreshLabel() {
    if (rewardText_ != nullptr) rewardText_->value = RewardLabel();
}

void IdleBonusPanel::UiEvent_Continue() {
    if (continueCallback) continueCallback();
}

void IdleBonusPanel::UiEvent_PlayAd() {
    if (playAdCallback) playAdCallback();
}

}  // namespace ok
