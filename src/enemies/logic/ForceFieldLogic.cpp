/*
 * Switches an enemy between open and shielded phases with a single countdown. SetUp starts it
 * open; Update counts time down, flips hasForcefield when it runs out, and keeps the enemy's
 * invincible flag and the circle in step with it. Cleanup takes all three back to the open state.
 */
#include "enemies/logic/ForceFieldLogic.h"

#include <cmath>

#include "enemies/EnemiesController.h"
#include "enemies/logic/StepOvershoot.h"
#include "enemies/WalkablePath.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Time.h"

namespace ok {
namespace {
constexpr Color kCircleA{0.17f, 0.74f, 0.98f, 0.7f};
constexpr Color kCircleB{0.92f, 0.59f, 0.99f, 0.7f};
constexpr float kCyclePeriod = 2.0f;  // seconds from one colour to the other and back
}  // namespace

void ForceFieldLogic::SetUp(Enemy& enemy, const WalkablePath& path, EnemiesController& controller) {
    Attach(enemy, controller);
    path_ = &path;
    forceFieldCircle_ = enemy.GetGameObject().Find("ForceFieldCircle");
    time = controller.RandomRange(4.5f, 6.0f);
    hasForcefield = false;
    enemy.invincible = false;
    ShowCircle(false);
}

void ForceFieldLogic::Update(float dt) {
    Enemy* enemy = Self();
    if (enemy == nullptr || path_ == nullptr) return;
    if (!enemy->IsAlive()) {
        // A shield does not outlive its bearer.
        if (hasForcefield) Cleanup();
        return;
    }
    if (hasForcefield) TintCircle();
    time -= dt;
    const bool nearEnd = enemy->distance > path_->Length() - NoShieldNearEnd;
    // Near the end an open enemy stops here while time runs on below zero, but a shield already
    // raised may still run out and drop.
    if ((nearEnd && !hasForcefield) || time > 0.0f) return;
    hasForcefield = !hasForcefield;
    const float phase = hasForcefield ? Controller().RandomRange(1.7f, 2.1f) : Controller().RandomRange(4.5f, 6.0f);
    // time is at or below zero here, so -time is the overrun: with time at -0.01 and dt 0.03, a
    // shield of 2 seconds starts at 1.99.
    time = phase - StepOvershoot(-time, dt);
    enemy->invincible = hasForcefield;
    ShowCircle(hasForcefield);
    if (hasForcefield) TintCircle();
}

void ForceFieldLogic::ShowCircle(bool shown) const {
    if (forceFieldCircle_ != nullptr) forceFieldCircle_->SetActive(shown);
}

void ForceFieldLogic::TintCircle() const {
    if (forceFieldCircle_ == nullptr) return;
    Sprite* sprite = forceFieldCircle_->GetComponent<Sprite>();
    if (sprite == nullptr) return;
    const float phase = static_cast<float>(std::fmod(Time::TimeSinceStart(), static_cast<double>(kCyclePeriod)));
    // Rises and falls evenly over the 2 second period: phase 0.5 gives 0.5, phase 1 gives 1 and
    // phase 1.5 gives 0.5 again, so the colour never jumps.
    const float t = phase <= kCyclePeriod * 0.5f ? phase * 2.0f / kCyclePeriod : 2.0f - phase * 2.0f / kCyclePeriod;
    sprite->color = Color::Lerp(kCircleA, kCircleB, t);
}

void ForceFieldLogic::Cleanup() {
    hasForcefield = false;
    if (Enemy* enemy = Self()) enemy->invincible = false;
    ShowCircle(false);
}

}  // namespace ok
