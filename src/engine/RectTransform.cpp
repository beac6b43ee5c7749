/*
 * Resolves an anchored rectangle into canvas pixels by first resolving the nearest ancestor that
 * has one, so a call walks up the tree and nothing is cached.
 */
#include "engine/RectTransform.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace ok {

Rect RectTransform::CanvasRect() const {
    Rect parentRect{0.0f, 0.0f, kCanvasWidth, kCanvasHeight};
    const GameObject& self = GetGameObject();
    for (const GameObject* p = self.Parent(); p != nullptr; p = p->Parent()) {
        if (const auto* rt = p->GetComponent<RectTransform>()) {
            parentRect = rt->CanvasRect();
            break;
        }
    }
    const Vec3 scale = self.GetTransform().LocalScale();
    auto axis = [](float parentStart, float parentSize, float aMin, float aMax, float piv, float pos, float sizeDelta,
                   float s, float& outStart, float& outSize) {
        // With a parent 1080 wide, anchors 0 and 1, pivot 0.5, position 0 and size -100, size is
        // 980 and the pivot lands at 540; scale 0.5 then gives width 490 starting at 295, so the
        // pivot stays put.
        const float size = std::max(0.0f, (aMax - aMin) * parentSize + sizeDelta);
        const float pivotAt = parentStart + (aMin + (aMax - aMin) * piv) * parentSize + pos;
        outSize = size * std::fabs(s);
        outStart = pivotAt - piv * outSize;
    };
    Rect r;
    axis(parentRect.x, parentRect.width, anchorMin.x, anchorMax.x, pivot.x, position.x, size.x, scale.x, r.x, r.width);
    axis(parentRect.y, parentRect.height, anchorMin.y, anchorMax.y, pivot.y, position.y, size.y, scale.y, r.y, r.height);
    return r;
}

}  // namespace ok
