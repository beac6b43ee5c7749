#pragma once
// The drone over the battle: it enters from off screen, glides to a first point, then wanders
// until it is tapped (a crash: it falls, touches the ground, and the animation ends) or sent away.
// Its animator has the looping "Idle" and the "crash" clip whose moments "ground" and "crash"
// it reports as OnDroneTouchedGround and OnDroneCrashed. The drone event steps it.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace ok {

class Animator;
class Random;
class SmoothMoveTo;
class Wander;

class Drone : public Component {
public:
    static constexpr float Radius = 8.0f;  // distance of the off-screen entry and exit points
    static constexpr float CrashSeconds = 1.6f;
    static constexpr float GroundSeconds = 0.9f;
    static constexpr float FallAcceleration = 7.0f;  // world units per second squared

    Event<> OnDroneCrashed;
    Event<> OnDroneTouchedGround;

    // Finds its motions and animator on the same object; the random source picks the points.
    void Init(Random& random);

    void SpawnDrone();
    // Flies to a new off-screen point and deactivates there.
    void Hide();
    void PlayCrash();
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] bool Showing() const { return showing_; }
    [[nodiscard]] bool Crashing() const { return crashing_; }
    [[nodiscard]] Vec3 GetOffscreenLocation() const;
    // Where the drone is now (at "ground": where it hit the ground).
    [[nodiscard]] Vec3 DronePosition() const;

    void Update(float dt);

private:
    void OnAnimationEvent(std::string_view name);

    Random* random_ = nullptr;
    SmoothMoveTo* move_ = nullptr;
    Wander* wander_ = nullptr;
    Animator* animator_ = nullptr;
    bool showing_ = false;
    bool crashing_ = false;
    bool grounded_ = false;
    float fallSpeed_ = 0.0f;
};

}  // namespace ok
