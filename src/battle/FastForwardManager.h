#pragma once
// The double pace: on or off, kept with a counter of real seconds spent fast (it starts at 600
// and may run below zero; nothing is limited by it) in "fast_forward", shared by every world.
#include <cmath>

namespace ok {

class FastForwardManager {
public:
    static constexpr float StartTimer = 600.0f;

    // The counter runs only while the battle itself runs, on the real frame time.
    void UpdateFFWD(float realDt);
    void SetFastForwardMode(bool mode);
    // The button's running effect (its animator's "fastForward" flag).
    void PlayFFEffect(bool play) { effectPlaying_ = play; }
    void SetFastForwardTime(float seconds);
    [[nodiscard]] float GetFastForwardTime() const { return fastForwardTimer; }
    [[nodiscard]] bool EffectPlaying() const { return effectPlaying_; }

    float fastForwardTimer = StartTimer;
    bool fastForwardMode = false;

private:
    bool effectPlaying_ = false;
};

}  // namespace ok
