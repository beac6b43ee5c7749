#pragma once
// The drone's indicator on the screen's edge: it slides in while a drone is about and out again
// afterwards, then switches itself off. Anchors are canvas positions of its RectTransform.
#include "engine/Component.h"
#include "engine/Math.h"

namespace ok {

class DroneController : public Component {
public:
    Vec2 uiShowLocation{-470.0f, 480.0f};
    Vec2 uiHideLocation{-660.0f, 480.0f};
    float slideSeconds = 0.25f;  // smoothing time of the slide

    // Puts the indicator at its hide anchor, switched off.
    void Init();
    void Show();
    void Hide();
    [[nodiscard]] bool Showing() const { return showing_; }
    void Update(float dt);

private:
    bool showing_ = false;
    Vec2 velocity_{};
};

}  // namespace ok
