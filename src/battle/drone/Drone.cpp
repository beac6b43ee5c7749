/*
 * Drives the drone through flying in, wandering, leaving and crashing, with a few flags that
 * decide what each outside signal means. Arrival at a target starts the wandering while the drone
 * is showing and switches the object off once it is leaving. In a crash the fall is computed here,
 * but its stages are ended by events from the animation clip. Init comes before the first spawn,
 * and Update must run every frame, as it also steps the motions and the animator.
 */
#include "battle/drone/Drone.h"

#include <cmath>
#include <numbers>

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SmoothMoveTo.h"
#include "engine/Transform.h"
#include "engine/Wander.h"

namespace ok {

// Each motion and the animator may be absent, and its part is then skipped. Call this once per
// drone: a second call would add the handlers again, and they would run twice.
void Drone::Init(Random& random) {
    random_ = &random;
    GameObject& self = GetGameObject();
    move_ = self.GetComponent<SmoothMoveTo>();
    wander_ = self.GetComponent<Wander>();
    animator_ = self.GetComponent<Animator>();
    if (move_ != nullptr) {
        move_->OnReachedTarget.Add([this] {
            if (showing_ && wander_ != nullptr) wander_->StartWander(*random_);
            else if (!showing_ && !crashing_) GetGameObject().SetActive(false);
        });
    }
    if (animator_ != nullptr) animator_->OnEvent.Add([this](const AnimationEventInfo& info) { OnAnimationEvent(info.name); });
}

Vec3 Drone::GetOffscreenLocation() const {
    // Angle 0 gives (8, 0) and a quarter turn (0, 8). Depth is kept, and without a random source
    // the point is always the one on the right.
    const float angle = random_ != nullptr ? random_->Range(0.0f, 2.0f * std::numbers::pi_v<float>) : 0.0f;
    const float depth = GetTransform().LocalPosition().z;
    return {std::cos(angle) * Radius, std::sin(angle) * Radius, depth};
}

Vec3 Drone::DronePosition() const { return GetTransform().Position(); }

bool Drone::IsActive() const { return GetGameObject().ActiveSelf(); }

void Drone::SpawnDrone() {
    showing_ = true;
    crashing_ = false;
    grounded_ = false;
    fallSpeed_ = 0.0f;
    GetTransform().SetLocalPosition(GetOffscreenLocation());
    // A point inside the unit disc, stretched to the taller field.
    Vec2 p{};
    if (random_ != nullptr) {
        const float angle = random_->Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // The square root spreads the points evenly over the disc; a plain radius would crowd them
        // at the centre. A value of 0.25 gives radius 0.5, which encloses a quarter of the area.
        const float r = std::sqrt(random_->Value());
        p = {std::cos(angle) * r, std::sin(angle) * r};
    }
    if (wander_ != nullptr) wander_->StopWander();
    // The disc becomes an ellipse 2 wide and 3 high from its centre, so a point at (0, 0.5) sends
    // the drone to (0, 1.5).
    if (move_ != nullptr) move_->StartMovement({2.0f * p.x, 3.0f * p.y, GetTransform().LocalPosition().z});
    GetGameObject().SetActive(true);
    if (animator_ != nullptr) animator_->Play("Idle");
}

void Drone::Hide() {
    // Cleared before the flight starts, so that reaching the off-screen point switches the drone
    // off instead of making it wander.
    showing_ = false;
    if (wander_ != nullptr) wander_->StopWander();
    if (move_ != nullptr) move_->StartMovement(GetOffscreenLocation());
}

void Drone::PlayCrash() {
    if (wander_ != nullptr) wander_->StopWander();
    // Both motions are halted, or they would keep steering the drone while Update makes it fall.
    if (move_ != nullptr) move_->Stop();
    crashing_ = true;
    grounded_ = false;
    fallSpeed_ = 0.0f;
    if (animator_ != nullptr) animator_->SetTrigger("crash");
}

void Drone::OnAnimationEvent(std::string_view name) {
    // Events that arrive outside a crash are ignored, so a late one cannot switch off a drone that
    // has been spawned again.
    if (!crashing_) return;
    if (name == "ground") {
        grounded_ = true;
        OnDroneTouchedGround.Invoke();
    } else if (name == "crash") {
        crashing_ = false;
        showing_ = false;
        if (animator_ != nullptr) animator_->Play("Idle");
        GetGameObject().SetActive(false);
        // Raised last, when the flags are reset and the object is off, so a listener that spawns
        // the drone at once does not have its new state undone.
        OnDroneCrashed.Invoke();
    }
}

void Drone::Update(float dt) {
    if (!IsActive() || !std::isfinite(dt) || dt <= 0.0f) return;
    if (crashing_ && !grounded_) {
        // It drops until the animation says it has hit the ground.
        fallSpeed_ += FallAcceleration * dt;
        Vec3 p = GetTransform().LocalPosition();
        p.y -= fallSpeed_ * dt;
        GetTransform().SetLocalPosition(p);
    }
    if (move_ != nullptr) move_->Update(dt);
    if (wander_ != nullptr) wander_->Update(dt);
    // Asked again because the movement step above may have reached its target and switched the
    // object off.
    if (animator_ != nullptr && IsActive()) animator_->Update(dt);
}

}  // namespace ok
