#pragma once
// The lose panel's "players beaten" number: it counts up from its start to the target at a pace
// proportional to the distance, at least one a frame, and lands exactly on the target.
#include <algorithm>
#include <cmath>

namespace ok {

class BeatPlayersCounter {
public:
    static constexpr float animationTime = 1.25f;

    void Start(int target, int initial = 0) {
        desiredNumber = target;
        initialNumber = std::min(initial, target);
        currentNumber = initialNumber;
        reachedThisFrame_ = false;
    }

    // One frame; true in the frame the target is reached.
    bool Update(float frameTime) {
        reachedThisFrame_ = false;
        if (currentNumber >= desiredNumber) return false;
        const float dt = std::isfinite(frameTime) && frameTime > 0.0f ? frameTime : 0.0f;
        const double pace = static_cast<double>(animationTime) * dt * (desiredNumber - initialNumber);
        const int step = std::max(1, static_cast<int>(std::min(pace, 1e9)));
        currentNumber = std::min(desiredNumber, currentNumber + step);
        reachedThisFrame_ = currentNumber == desiredNumber;
        return reachedThisFrame_;
    }

    [[nodiscard]] bool Done() const { return currentNumber >= desiredNumber; }

    int desiredNumber = 0;
    int initialNumber = 0;
    int currentNumber = 0;

private:
    bool reachedThisFrame_ = false;
};

}  // namespace ok
