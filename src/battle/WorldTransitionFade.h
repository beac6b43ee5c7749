#pragma once
// The full-screen fade between battle scenes: a new scene comes out of black, and a reload (a
// prestige, a wave skip) goes into black before the scene is built again. While it runs the
// battle stands still and taps wait. It moves 2 units of opacity a second, in real time.
#include <functional>

#include "engine/Component.h"

namespace ok {

class Image;

class WorldTransitionFade : public Component {
public:
    static constexpr float UnitsPerSecond = 2.0f;

    // From opaque to clear; the fade deactivates itself at 0.
    void FadeOut();
    // From clear to opaque; at 1 it runs `covered` (once) and stays opaque.
    void FadeIn(std::function<void()> covered);
    void Update(float realDt);

    [[nodiscard]] bool IsActive() const { return active_; }
    // Going into black before a reload.
    [[nodiscard]] bool IsCovering() const { return active_ && target_ > 0.0f; }
    [[nodiscard]] float Opacity() const { return opacity_; }

private:
    void Apply();

    bool active_ = false;
    float opacity_ = 0.0f;
    float target_ = 0.0f;
    std::function<void()> covered_;
};

}  // namespace ok
