/*
 * Runs a linear opacity ramp between two end values. FadeOut and FadeIn set the start and the
 * target, Update moves toward it, and Apply copies the result to the attached object.
 */
#include "battle/WorldTransitionFade.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Image.h"

namespace ok {

void WorldTransitionFade::FadeOut() {
    active_ = true;
    opacity_ = 1.0f;
    target_ = 0.0f;
    covered_ = nullptr;
    Apply();
}

void WorldTransitionFade::FadeIn(std::function<void()> covered) {
    active_ = true;
    opacity_ = 0.0f;
    target_ = 1.0f;
    covered_ = std::move(covered);
    Apply();
}

void WorldTransitionFade::Update(float realDt) {
    if (!active_) return;
    // A negative, infinite or NaN frame time counts as no movement. At 2 units a second, 0.1 s
    // moves 0.2.
    const float step = std::isfinite(realDt) && realDt > 0.0f ? realDt * UnitsPerSecond : 0.0f;
    opacity_ = target_ > opacity_ ? std::min(target_, opacity_ + step) : std::max(target_, opacity_ - step);
    // The min and max above land exactly on the target, so this equality is reliable.
    if (opacity_ == target_) {
        if (target_ <= 0.0f) active_ = false;
        // The reload this fade covers throws the scene away; nothing of it may run after.
        if (auto covered = std::exchange(covered_, nullptr)) {
            // Black is drawn before the callback runs.
            Apply();
            covered();
            return;
        }
    }
    Apply();
}

void WorldTransitionFade::Apply() {
    if (!IsAttached()) return;
    GameObject& view = GetGameObject();
    if (view.ActiveSelf() != active_) view.SetActive(active_);
    if (auto* image = view.GetComponent<Image>()) image->color.a = opacity_;
}

}  // namespace ok
