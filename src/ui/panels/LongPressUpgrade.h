#pragma once
// Holding the upgrade button repeats the upgrade, faster the longer it is held: one upgrade at
// the press, none for half a second, then bands of shorter and shorter intervals (at most one
// upgrade a frame), each with a purchase sound at a limited rate.
#include <array>
#include <cstdint>

#include "engine/Component.h"

namespace ok {

class UpgradeSellTower;

class LongPressUpgrade : public Component {
public:
    static constexpr float kHoldDelay = 0.5f;
    struct Band {
        float until;     // held time at which the next band starts
        float interval;  // repeat interval
        float soundLimit;
    };
    static constexpr std::array<Band, 5> kBands{{
        {2.0f, 0.2f, 0.2f},
        {3.5f, 0.1f, 0.15f},
        {5.0f, 0.02f, 0.125f},
        {6.5f, 0.002f, 0.1f},
        {1e30f, 0.0002f, 0.08f},
    }};

    UpgradeSellTower* upgradeSellTower = nullptr;
    bool buttonPressed = false;
    float buttonDownTime = 0.0f;
    float continuousTime = 0.0f;
    float fastContinuousTime = 0.0f;
    float superFastContinuousTime = 0.0f;
    float ultraFastContinuousTime = 0.0f;
    float megaFastContinuousTime = 0.0f;
    double lastChaChingSoundPlayTime = -1e9;
    // The frame the pointer was last released in: the button's own click that follows a real
    // release is already counted by the press.
    uint64_t pointerUpFrame = 0;
    bool releasePending = false;
    // True once for the click that a real release on the button brings (same frame).
    bool ConsumeReleaseClick();

    // Hooks itself to the button on this object.
    void Bind(UpgradeSellTower& panel);

    void OnPointerDown();
    void OnPointerUp();
    // Every frame with the real frame time.
    void Tick(float realDt);
    void Reset();

private:
    float& Accumulator(std::size_t band);
    void PlaySound(float limit);
};

}  // namespace ok
