#pragma once
// The visual object of a standing tower, taken from its kind's pool. The game drives it; the
// template supplies the parts, found by name among the children (every part is optional):
//   "Emitter"            where projectiles leave the tower
//   "Base"               what turns to face the target (else the view itself)
//   "Stunned"            the dizzy stars while stunned
//   "Upgrade"            upgrade burst, with particle children "Aurora", "Aurora/Glow", "Aurora/Sparkles"
//   "Supercharge"        the lasting supercharge glow
//   "SuperchargeBurst"   the burst when a supercharge is bought (same particle children)
//   "Build"              the build effect
//   "GoldSparkles", "GoldAdditional", "GoldEmitted"   the gold look's particles
// A pooled view serves one owner after another, so the controller sets the gold look, stun and
// charge effects explicitly on every new owner.
#include <array>

#include "engine/Component.h"
#include "engine/Math.h"
#include "towers/TowerHandle.h"

namespace ok {

class Text;

class Animator;
class GameObject;
class Material;
class ParticleEmitter;

class TowerView : public Component {
public:
    // Seconds a one-shot effect (upgrade, burst, build) stays shown.
    static constexpr float kOneShotFxDuration = 1.0f;

    TowerView() = default;
    TowerView(const TowerView& other) : Component(other) {}

    // Finds the parts among the children; run once for every object the pool makes.
    void Bind();
    // The tower that hears this view's animation events from now on (none: nobody). Held by
    // handle, so a tower gone from the battle is never called.
    void SetAnimationListener(const Tower* tower) { listener_ = TowerHandle(tower); }

    virtual void Aim(Vec2 target) = 0;
    [[nodiscard]] virtual Vec2 GetAimDirection() const = 0;
    // Where projectiles leave the tower: the emitter, or the tower itself without one.
    [[nodiscard]] virtual Vec2 GetProjectileEmitter() const;
    [[nodiscard]] virtual Vec2 GetDirection() const = 0;
    [[nodiscard]] virtual float GetAimAngle() const = 0;
    virtual void PlayShootAnimation();
    virtual void SetAnimationSpeed(float speed);
    virtual void ResetAnimation();
    virtual void SetStunnedMode(bool stunned);
    virtual void PlayUpgradeFX();
    virtual void PlayChargeFX();
    virtual void PlayBuildFX();
    // The level badge under the tower ("Lv 3"); written only when the level changes.
    void ShowLevel(int level);
    virtual void SetChargeMode(bool charged);
    virtual void SetGoldMode(bool gold);

    // Advances the view's animator (its events drive the animated kinds, so it runs on battle
    // time) and hides finished one-shot effects (real time).
    void UpdateView(float battleDeltaTime, float deltaTime);

    [[nodiscard]] Vec2 Position2D() const;
    [[nodiscard]] Animator* GetAnimator() const { return animator_; }
    [[nodiscard]] GameObject* Part(int index) const { return parts_[static_cast<std::size_t>(index)]; }
    [[nodiscard]] bool GoldMode() const { return gold_; }

    enum PartIndex { kEmitter, kBase, kStunned, kUpgrade, kSupercharge, kSuperchargeBurst, kBuild,
                     kGoldSparkles, kGoldAdditional, kGoldEmitted, kPartCount };

protected:
    // The object that turns toward the target.
    [[nodiscard]] GameObject& Turner() const;

private:
    Text* levelText_ = nullptr;
    int shownLevel_ = 0;
    void ShowOneShot(int part, int timerSlot);

    std::array<GameObject*, kPartCount> parts_{};
    Animator* animator_ = nullptr;
    Material* material_ = nullptr;
    ParticleEmitter* goldEmittedParticles_ = nullptr;
    // Time left for the upgrade, burst and build effects.
    std::array<float, 3> oneShotLeft_{};
    bool gold_ = false;
    TowerHandle listener_;
};

}  // namespace ok
