/*
 * Slides the indicator between its two anchors and keeps it active until it is back out of view.
 * Show and Hide only choose the direction; Update does the moving, so the slide can be reversed
 * halfway.
 */
#include "battle/drone/DroneController.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/SmoothMoveTo.h"

namespace ok {

void DroneController::Init() {
    showing_ = false;
    velocity_ = {};
    if (auto* rect = GetGameObject().GetComponent<RectTransform>()) rect->position = uiHideLocation;
    GetGameObject().SetActive(false);
}

void DroneController::Show() {
    showing_ = true;
    GetGameObject().SetActive(true);
}

// The object stays active here, since Update still has to slide it out.
void DroneController::Hide() { showing_ = false; }

void DroneController::Update(float dt) {
    if (!GetGameObject().ActiveSelf() || !std::isfinite(dt) || dt <= 0.0f) return;
    auto* rect = GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) return;
    const Vec2 to = showing_ ? uiShowLocation : uiHideLocation;
    Vec2 p = rect->position;
    // Each axis keeps its speed in velocity_ between frames, which is what makes the slide, and a
    // reversal, smooth.
    p.x = SmoothMoveTo::SmoothDamp(p.x, to.x, velocity_.x, slideSeconds, dt);
    p.y = SmoothMoveTo::SmoothDamp(p.y, to.y, velocity_.y, slideSeconds, dt);
    rect->position = p;
    // Smoothing only creeps towards its target, so within one canvas unit it snaps there. The
    // speed is cleared so that the next Show starts from rest.
    if (!showing_ && (to - p).SqrLength() < 1.0f) {
        rect->position = to;
        velocity_ = {};
        GetGameObject().SetActive(false);
    }
}

}  // namespace ok
