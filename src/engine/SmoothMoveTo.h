#pragma once
// Glides its object's local position to a target with critically damped smoothing: fast at
// first, easing in without overshoot. Only x and y are compared for arrival, so a target given
// at another depth still counts as reached. The owner steps it (Update) with the frame time it
// wants the motion to follow.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace ok {

class SmoothMoveTo : public CloneableComponent<SmoothMoveTo> {
public:
    // Squared x/y distance below which the move counts as arrived.
    static constexpr float ArrivedSquaredDistance = 0.01f;

    float speed = 0.6f;  // the smoothing time in seconds: about how long most of the way takes

    void StartMovement(Vec3 target);
    void Stop();
    void Update(float dt);

    [[nodiscard]] bool Moving() const { return move_; }
    [[nodiscard]] Vec3 Target() const { return target_; }
    [[nodiscard]] Vec3 Velocity() const { return velocity_; }

    Event<> OnReachedTarget;

    // One step of critically damped smoothing of `current` towards `target`; velocity is carried
    // between steps.
    [[nodiscard]] static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt);

private:
    Vec3 target_{};
    Vec3 velocity_{};
    bool move_ = false;
};

}  // namespace ok
