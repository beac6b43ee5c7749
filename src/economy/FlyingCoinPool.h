#pragma once
// A fixed set of coin sprites flying from where money was earned to its counter. Sprites are
// made once; a fly-in takes the oldest idle one and gives it back on arrival, so an animation
// never allocates.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "economy/Easing.h"
#include "engine/Math.h"

namespace ok {

struct FlyingCoin {
    Vec2 start;
    Vec2 position;
    float startScale = 0;
    float endScale = 0;
    float scale = 0;
    float elapsed = 0;
    float duration = 0;
    bool active = false;
};

class FlyingCoinPool {
public:
    // Made hidden, all idle.
    void Fill(std::size_t count);
    bool HasIdle() const { return idleCount_ > 0; }
    std::size_t IdleCount() const { return idleCount_; }

    // Shows the oldest idle sprite at start; it reaches the target after duration seconds.
    void Launch(Vec2 start, float startScale, float endScale, float duration);

    // Moves every flying sprite towards target; returns how many arrived (and are idle again).
    int Update(float frameTime, Vec2 target, Ease moveEase, Ease scaleEase);

    std::span<const FlyingCoin> Sprites() const { return sprites_; }
    std::size_t FlyingCount() const { return sprites_.size() - idleCount_; }

private:
    void Return(std::size_t index);

    std::vector<FlyingCoin> sprites_;
    std::vector<std::size_t> idle_;  // ring buffer of sprite indices, oldest first
    std::size_t idleHead_ = 0;
    std::size_t idleCount_ = 0;
};

}  // namespace ok
