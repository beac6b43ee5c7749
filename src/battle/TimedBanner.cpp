/*
 * Runs a banner on a single countdown: Show fills the timer, UpdateBanner drains it, and both
 * visibility and scale are worked out from what is left. Each change ends in ApplyToView, which
 * does nothing without a view.
 */
#include "battle/TimedBanner.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Text.h"

namespace ok {

void TimedBanner::SetView(GameObject* view) {
    view_ = view;
    ApplyToView();
}

void TimedBanner::Show(std::string text) {
    text_ = std::move(text);
    // A second Show while the banner is up restarts the full time, and the banner grows in again
    // from scale 0.
    timer_ = ShowSeconds;
    if (view_ != nullptr) {
        if (GameObject* label = view_->Find("Label")) {
            if (auto* t = label->GetComponent<ok::Text>()) t->value = text_;
        }
    }
    ApplyToView();
}

void TimedBanner::Hide() {
    timer_ = 0.0f;
    ApplyToView();
}

void TimedBanner::UpdateBanner(float realDt) {
    if (!IsShowing()) return;
    if (std::isfinite(realDt) && realDt > 0.0f) timer_ -= realDt;
    if (timer_ < 0.0f) timer_ = 0.0f;
    ApplyToView();
}

float TimedBanner::Scale() const {
    if (!IsShowing()) return 0.0f;
    const float shown = ShowSeconds - timer_;
    // The nearer end of the banner's life sets the scale: 0.1 s after the start gives 0.1 / 0.25 =
    // 0.4, and 1 s gives 4, held to 1.
    return std::clamp(std::min(shown, timer_) / ScaleSeconds, 0.0f, 1.0f);
}

void TimedBanner::ApplyToView() {
    if (view_ == nullptr) return;
    const bool showing = IsShowing();
    if (view_->ActiveSelf() != showing) view_->SetActive(showing);
    const float s = Scale();
    view_->GetTransform().SetLocalScale({s, s, 1.0f});
}

}  // namespace ok
