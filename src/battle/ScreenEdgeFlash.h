#pragma once
// A short glow around the edges of the screen (red when a wave is lost). The battle starts it;
// the front end draws it from the view's material: "_EdgeFlash" (0..1, fading out) and
// "_EdgeFlashColor". The view object is active only while the glow lasts.
#include "engine/Component.h"
#include "engine/Math.h"

namespace ok {

class ScreenEdgeFlash final : public Component {
public:
    static constexpr float DefaultDuration = 0.25f;
    static constexpr Color LoseColor{0.93f, 0.07f, 0.05f, 1.0f};

    // Starts (or restarts) the glow at full strength. A non-positive duration shows nothing.
    void Flash(Color color, float duration = DefaultDuration);
    // Real frame time: the glow runs while the lose panel holds the battle still.
    void Update(float realDt);

    [[nodiscard]] bool IsFlashing() const { return remaining_ > 0.0f; }
    // 1 when it starts, falling to 0 at its end.
    [[nodiscard]] float Amount() const { return duration_ > 0.0f ? remaining_ / duration_ : 0.0f; }

private:
    void Apply();

    Color color_ = LoseColor;
    float duration_ = 0.0f;
    float remaining_ = 0.0f;
};

}  // namespace ok
