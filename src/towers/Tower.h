#pragma once
// One standing tower: its kind, level, timers and money paid, and the view it drives. The
// plain projectile kinds (cookie jar, icing gun, gatling) use this class as it is; the other
// kinds override its virtual steps.
//
// Towers are owned by TowersController and destroyed when sold. Anything that must outlive a
// frame (a bullet in flight, an enemy's icing) holds a TowerHandle, never a bare Tower*.
#include <cstdint>
#include <limits>
#include <string_view>

#include "config/Types.h"
#include "engine/Math.h"

namespace ok {

class EnemiesController;
class Enemy;
class IBulletsController;
class ITowersController;
class ITowersFeedback;
class TowerView;
class Transform;
struct TowerKind;

class Tower {
public:
    // The looping sound a continuous-fire kind is playing (ITowersFeedback::StartLoop), 0 for none.
    int loopingSource = 0;

    static constexpr float kUpgradeFxRateLimit = 0.33f;
    static constexpr float kNoAutoCharge = std::numeric_limits<float>::max();

    Tower(ok::TowerType type, ok::TowerView& view);
    virtual ~Tower();
    Tower(const Tower&) = delete;
    Tower& operator=(const Tower&) = delete;

    // Public state (the saved fields are TowerType, Level, KillCount, TargetMode, TotalCost, ChargeTime).
    const ok::TowerType TowerType;
    float ReloadProgress = 0.0f;   // may fire when <= 0; below 0 by the part of a step it has been loaded
    float StunnedDuration = 0.0f;  // neither aims nor fires while > 0
    int32_t Level = 1;
    int32_t KillCount = 0;
    uint64_t TotalCost = 0;
    float ChargeTime = 0.0f;  // supercharged while > 0
    TowerTargetMode TargetMode = TowerTargetMode::First;
    // The enemy it aimed at in its last step; null when none was in range or it was stunned.
    // Only compared, never followed: the enemy may have died since.
    const Enemy* CurrentTarget = nullptr;
    ok::TowerView* const TowerView;

    // Unique for the life of the process and never 0; see IsLive.
    const uint32_t towerSerial;

    // --- Per-kind behaviour ---
    virtual void UpdateTower(float battleDeltaTime, float deltaTime, bool fastForwardMode,
                             EnemiesController& enemiesController);
    virtual void Aim(Vec2 target);
    virtual void SilenceTower() {}
    virtual void SetupTower() {}
    virtual void PauseAnimation() {}
    virtual void PlayUpgradeFX();
    virtual void PlayBuildFX();
    virtual void PlayChargeFX();
    // Fires at the enemy when the reload allows; enemy may be null (then nothing flies, but the
    // reload, animation and sound still happen).
    virtual void Fire(Enemy* enemy, IBulletsController& bulletsController, EnemiesController& enemiesController,
                      ITowersController& towersController);
    // A timed event of the view's animation (release, reload, steam visible). The view relays
    // its events to the tower standing on it, so a sold tower hears nothing more.
    virtual void OnAnimationEvent(std::string_view /*clip*/, std::string_view /*name*/) {}

    [[nodiscard]] bool IsSupercharged() const { return ChargeTime > 0.0f; }
    // Its kind's row: names, sounds, the bullet it fires.
    [[nodiscard]] const TowerKind& Kind() const;
    // Starts the reload after a shot, keeping the part of the step since the tower was loaded.
    void Rearm();
    [[nodiscard]] Vec2 Position() const;
    [[nodiscard]] Transform& GetTransform() const;

    // Sounds of firing; null plays nothing.
    void SetFeedback(ITowersFeedback* feedback) { feedback_ = feedback; }
    [[nodiscard]] ITowersFeedback* Feedback() const { return feedback_; }

    // Whether `tower` is still the standing tower with this serial. Never dereferences a
    // destroyed tower, so it is safe on any pointer.
    [[nodiscard]] static bool IsLive(const Tower* tower, uint32_t serial);
    [[nodiscard]] static Tower* FindLive(uint32_t slot, uint32_t serial);
    [[nodiscard]] uint32_t RegistrySlot() const { return slot_; }

private:
    friend class TowersController;

    float upgradeFXRateLimit = 0.0f;
    float autoChargeTime = kNoAutoCharge;
    float superchargeTimeToAdd = 0.0f;

    uint32_t slot_;
    ITowersFeedback* feedback_ = nullptr;
};

}  // namespace ok
