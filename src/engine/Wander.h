#pragma once
// Drifts its object around its parent's origin along a smooth closed loop of random points:
// the loop starts where the object stands, passes eight random points within `range` and comes
// back, then runs again. The owner steps it (Update) with the frame time.
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"

namespace ok {

class Random;

class Wander : public CloneableComponent<Wander> {
public:
    static constexpr int Keys = 10;  // at 0, 1/9 ... 8/9, and 1 (= the first)

    float speed = 0.08f;              // loops per second
    Vec2 range{1.8f, 2.6f};           // half extents of the wandering area

    void StartWander(Random& random);
    void StopWander() { run_ = false; }
    void Update(float dt);

    [[nodiscard]] bool Running() const { return run_; }
    [[nodiscard]] float Time() const { return time_; }
    // The loop's point at t in [0, 1].
    [[nodiscard]] Vec2 At(float t) const;

private:
    std::array<Vec2, Keys> keys_{};
    float time_ = 0.0f;
    bool run_ = false;
};

}  // namespace ok
