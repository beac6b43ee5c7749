/*
 * Counts a glow down from full strength to zero and copies its state to the view's material after
 * each change.
 */
#include "battle/ScreenEdgeFlash.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Material.h"

namespace ok {

void ScreenEdgeFlash::Flash(Color color, float duration) {
    color_ = color;
    // A NaN or infinite duration counts as 0; an infinite one would never run out.
    duration_ = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    remaining_ = duration_;
    Apply();
}

void ScreenEdgeFlash::Update(float realDt) {
    if (!IsFlashing()) return;
    // Written as a negation so that NaN is turned away too.
    if (!(realDt > 0.0f)) return;
    remaining_ = std::max(0.0f, remaining_ - realDt);
    Apply();
}

void ScreenEdgeFlash::Apply() {
    if (!IsAttached()) return;
    GameObject& view = GetGameObject();
    if (auto* material = view.GetComponent<Material>()) {
        material->SetFloat("_EdgeFlash", Amount());
        material->SetColor("_EdgeFlashColor", color_);
    }
    view.SetActive(IsFlashing());
}

}  // namespace ok
