#pragma once
// A short bounce of an icon or a text: grows by `strength` and settles back within `duration`.
#include <cmath>
#include <numbers>

namespace ok {

class PunchScale {
public:
    void Play(float strength, float duration) {
        strength_ = strength;
        duration_ = duration;
        elapsed_ = 0;
    }
    void Update(float frameTime) {
        if (Active()) elapsed_ += frameTime;
    }
    bool Active() const { return duration_ > 0 && elapsed_ < duration_; }
    // Scale factor to draw with: 1 at rest.
    float Scale() const {
        if (!Active()) return 1.0f;
        return 1.0f + strength_ * std::sin(std::numbers::pi_v<float> * elapsed_ / duration_);
    }

private:
    float strength_ = 0;
    float duration_ = 0;
    float elapsed_ = 0;
};

}  // namespace ok
