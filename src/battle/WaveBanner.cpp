/*
 * Counts a banner down in real time and then hands control back through a one-shot callback. Show
 * starts the timer, UpdateBanner runs it out, and SetTexts stores the wording apart from both. The
 * texts live here rather than in the view, so they can be set before a view exists and are copied
 * over when one is attached.
 */
#include "battle/WaveBanner.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Text.h"

namespace ok {
namespace {
// The banner's texts: the main text colour, or red for a boss.
constexpr Color kMainTextColor{0.36f, 0.2f, 0.09f, 1.0f};
constexpr Color kBossColor{0.86f, 0.16f, 0.12f, 1.0f};
}  // namespace

void WaveBanner::SetView(GameObject* view) {
    view_ = view;
    if (view_ != nullptr) view_->SetActive(showing_);
    ApplyToView();
}

// Calling this while the banner is up restarts the time and replaces the earlier callback, which
// then never runs.
void WaveBanner::Show(std::function<void()> closeCallback) {
    timer = ShowSeconds;
    onCloseCallback = std::move(closeCallback);
    showing_ = true;
    if (view_ != nullptr) view_->SetActive(true);
}

void WaveBanner::UpdateBanner(float realDt) {
    if (!showing_) return;
    // A NaN, infinite or negative frame time is skipped, so it can neither end the banner early
    // nor stall it for good.
    if (std::isfinite(realDt) && realDt > 0.0f) timer -= realDt;
    if (timer > 0.0f) return;
    showing_ = false;
    if (view_ != nullptr) view_->SetActive(false);
    // The callback may show the banner again (a boss right after a checkpoint).
    auto callback = std::move(onCloseCallback);
    // A moved-from function has an unspecified state, so it is emptied explicitly.
    onCloseCallback = nullptr;
    if (callback) callback();
}

void WaveBanner::SetTexts(std::string label, std::string labelNumber, bool flagIcon, bool bossIncoming) {
    label_ = std::move(label);
    labelNumber_ = std::move(labelNumber);
    flagIcon_ = flagIcon;
    bossIncoming_ = bossIncoming;
    ApplyToView();
}

void WaveBanner::ApplyToView() {
    if (view_ == nullptr) return;
    const Color color = bossIncoming_ ? kBossColor : kMainTextColor;
    if (GameObject* label = view_->Find("Label")) {
        if (auto* text = label->GetComponent<Text>()) {
            text->value = label_;
            text->color = color;
        }
    }
    if (GameObject* number = view_->Find("LabelNumber")) {
        if (auto* text = number->GetComponent<Text>()) {
            text->value = labelNumber_;
            text->color = color;
        }
    }
    if (GameObject* flag = view_->Find("FlagIcon")) flag->SetActive(flagIcon_);
}

}  // namespace ok
