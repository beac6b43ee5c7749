#pragma once
// One projectile in flight, on every bullet object of the pools. The bullets controller moves
// it and applies its hits; the bullet itself only holds its state and drives its own look.
//
// Its target and its tower are held by handles: a target given back to its pool or a tower sold
// while the bullet flies is never touched. Optional parts of the template: a trigger Collider2D
// (its radius is the contact radius), a ParticleEmitter (the supercharge trail), an Animator with
// a "Shot" state (the toast's hold, released by its "UnfreezeToastBullet" event), and children
// "Variant0".."Variant2" (the gatling's three looks).
#include <cstdint>
#include <memory>
#include <vector>

#include "bullets/CatapultTrajectory.h"
#include "bullets/IBulletLogic.h"
#include "config/Types.h"
#include "enemies/EnemyHandle.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "towers/TowerHandle.h"

namespace ok {

class Animator;
class Collider2D;
class DonutBullet;
class EnemiesController;
class GameObject;
class ParticleEmitter;

class Bullet : public CloneableComponent<Bullet> {
public:
    static constexpr float kDefaultContactRadius = 0.1f;
    static constexpr int kVariantCount = 3;

    Bullet();
    Bullet(const Bullet& other);
    ~Bullet() override;

    float speed = 0.0f;
    float damage = 0.0f;
    float splash = 0.0f;
    Vec2 targetPosition{};
    EnemyHandle target;
    TowerHandle tower;
    int32_t hitLimit = 5;
    EnemiesController* enemiesController = nullptr;
    CatapultTrajectory catapultTrajcetory;
    BulletType type = BulletType::Cookie;
    bool toRemove = false;
    bool frozen = false;
    bool toastWaypointReached = false;
    IBulletLogic* logic = nullptr;

    // Battle seconds since the spawn; a bullet that outlives MaxLifetime is dropped.
    float age = 0.0f;
    // Enemies this bullet has hit (contact and bounce rules).
    std::vector<EnemyHandle> hitEnemies;

    // Finds the optional parts; run once for every object the pool makes.
    void Bind();
    // Back to a fresh state for a new shot.
    void ResetForSpawn();
    [[nodiscard]] bool HasHit(const Enemy* enemy) const;

    [[nodiscard]] float ContactRadius() const;
    [[nodiscard]] Vec2 Position2D() const;
    void SetPosition(Vec3 position);
    [[nodiscard]] Animator* GetAnimator() const { return animator_; }
    [[nodiscard]] ParticleEmitter* Trail() const { return trail_; }
    // Shows one of the variant looks (gatling); nothing without variants.
    void ShowVariant(int index);
    // The toast's release from its hold.
    void UnfreezeToastBullet() { frozen = false; }
    // The reusable bounce rule of a donut.
    DonutBullet& Donut();

    // Visual spin in degrees per battle second (the tumbling scoop, the rolling pin).
    float spinSpeed = 0.0f;
    // The rolling pin's wobble: its "Visual" child sways around the flight path by smooth noise
    // (the flight itself stays on course).
    static constexpr Vec2 WobbleAmount{0.1f, 0.1f};
    static constexpr Vec2 WobbleSpeed{0.5f, 0.5f};
    void StartWobble(float startX, float startY);
    void Wobble(float dt);
    // Smooth 1D value noise in [0, 1].
    [[nodiscard]] static float Noise(float x);
    // Where the object's own scale started; lobbed shots grow with their height.
    Vec3 baseScale = Vec3::One();
    // Whether the controller still flies it (guards against a second return in one step), and
    // whether it still has an entry in the controller's list (a bullet returned and handed out
    // again within one step keeps its one entry).
    bool inFlight = false;
    bool listed = false;

private:
    Animator* animator_ = nullptr;
    ParticleEmitter* trail_ = nullptr;
    Collider2D* collider_ = nullptr;
    GameObject* variants_[kVariantCount] = {};
    GameObject* visual_ = nullptr;
    Vec3 visualRest_{};
    Vec2 wobbleAt_{};
    bool wobbling_ = false;
    std::unique_ptr<DonutBullet> donut_;
};

}  // namespace ok
