#pragma once
// Every projectile in flight: takes bullets from their pools, moves them once per simulation
// frame, decides when they hit, applies the hits through the enemies controller and gives
// finished bullets back.
//
// Flight models (each kind's row in BulletKinds.h names its own): straight to a fixed point with
// contact hits (cookie, rolling pin, gatling), homing with a hit on arrival (icing goo, toast
// after its waypoint, anything else), the donut's bounces, and the lobbed arc with a splash on
// landing (ice cream, maple). Contacts are
// tested along the whole segment a bullet swept in the step, so a fast bullet in a long step
// cannot pass through an enemy. Every bullet ends: on a hit, at the end of its course, when its
// target is gone, or at the latest after MaxLifetime seconds of battle time.
//
// Nothing here allocates per frame once the pools and lists are warm.
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "bullets/IBulletLogic.h"
#include "bullets/IBulletsController.h"
#include "bullets/PooledEffect.h"
#include "config/Types.h"
#include "engine/Math.h"
#include "engine/ObjectPool.h"
#include "engine/ObjectRef.h"
#include "enemies/EnemyHandle.h"

namespace ok {

class Bullet;
class BulletSpawner;
struct BulletKind;
struct BulletStun;
class EnemiesController;
class GameObject;
class ITowersController;
class ITowersFeedback;
class Random;
class TowersController;

class BulletsController : public IBulletsController {
public:
    static constexpr float BulletZ = -1.5f;
    static constexpr float kCourseLength = 10.0f;  // a straight bullet's course
    static constexpr float kArrivalDistanceSq = 1e-10f;
    static constexpr float MaxLifetime = 20.0f;
    static constexpr int32_t kDefaultHitLimit = 5;  // a bullet fired by no tower
    // How far beyond its centre an enemy's collider may reach (the biggest boss's is 0.6).
    static constexpr float kEnemyReach = 1.0f;

    // Effect templates (group "effects"); each arc kind names its own splash in its row.
    static constexpr std::string_view kDizzyFx = "Dizzy";
    static constexpr std::string_view kShockwaveFx = "Shockwave";

    using TemplateFinder = const GameObject* (*)(std::string_view name);

    BulletsController();
    ~BulletsController() override;
    BulletsController(const BulletsController&) = delete;
    BulletsController& operator=(const BulletsController&) = delete;

    // Effects live under effectsParent (the bullets' parent when none) and come from the
    // engine's template library unless another finder is given.
    void Init(BulletSpawner& bulletSpawner, EnemiesController& enemiesController, GameObject* effectsParent = nullptr,
              TemplateFinder findTemplate = nullptr);
    void SetTowersController(TowersController* towersController);
    void SetTowersController(ITowersController* towersController) { towersController_ = towersController; }
    void SetFeedback(ITowersFeedback* feedback) { feedback_ = feedback; }
    void SetRandom(Random* random) { random_ = random; }

    [[nodiscard]] static BulletType BulletTypeForTowerType(TowerType towerType);
    // The bullet's own flight rule: the donut's bounce for a donut, none otherwise.
    IBulletLogic* GetBulletLogic(BulletType type, Enemy* target, Bullet& bullet);

    Bullet* SpawnBullet(Enemy* target, Vec2 direction, Vec2 position, float speed, float damage, float range,
                        float splash, BulletType type, Tower* tower) override;
    void PlayScaleShockwave(Vec3 position) override;

    void Update(float dt);

    [[nodiscard]] const std::vector<Bullet*>& ActiveBullets() const { return activeBullets; }
    [[nodiscard]] std::size_t ActiveEffectCount() const { return activeEffects_.size(); }

    // One step of at most maxStep toward goal (never past it, never NaN).
    [[nodiscard]] static Vec2 MoveTowards(Vec2 from, Vec2 goal, float maxStep);

private:
    struct EffectPool {
        std::unique_ptr<ObjectPool<PooledEffect>> pool;
        std::shared_ptr<PooledEffect::PoolLink> link;
    };
    struct Contact {
        EnemyHandle enemy;
        float along = 0.0f;
    };

    // Returns the bullet to its pool once; it leaves the active list at the end of the step.
    void Finish(Bullet& bullet);
    // Its kind's course, turn, look and spin as it leaves.
    void SetOff(Bullet& bullet, const BulletKind& kind, Enemy& target, Vec2 position, Tower* tower);
    void StepBullet(Bullet& bullet, float dt);
    void MoveStraight(Bullet& bullet, Vec2 goal, float dt);
    void ApplyContacts(Bullet& bullet, Vec2 from, Vec2 to);
    void Land(Bullet& bullet);
    void Stun(Enemy& enemy, const BulletStun& stun);
    void RetargetToast(Bullet& bullet);
    void UpdateLook(Bullet& bullet, float dt);
    PooledEffect* PlayEffect(EffectPool& pool, Vec3 position, bool timed);
    void MakeEffectPool(EffectPool& pool, std::string_view name, int count, GameObject* parent, TemplateFinder find);
    void PlaySound(std::string_view slot) const;

    std::vector<Bullet*> activeBullets;
    EnemiesController* enemiesController = nullptr;
    BulletSpawner* bulletSpawner = nullptr;
    ITowersController* towersController_ = nullptr;
    ITowersFeedback* feedback_ = nullptr;
    Random* random_ = nullptr;

    std::array<EffectPool, kBulletTypeCount> landingFxPools_;  // by the kind that lands
    EffectPool dizzyFxPool;
    EffectPool shockwaveFxPool;
    std::vector<Ref<PooledEffect>> activeEffects_;

    std::vector<Contact> contacts_;
    std::vector<Enemy*> splashHits_;
};

}  // namespace ok
