#pragma once
// One pooled enemy. Its place is a single number, the distance walked along the path; the
// screen position, facing and the point towers aim at all follow from it. The per-step rules
// (walking, icing, stun, reaching the recipe) are run by EnemiesController; this class holds
// the state and drives the enemy's own view.
//
// Objects of this class are reused: when an enemy goes back to its pool its generation moves
// on, so anything that must survive a frame holds an EnemyHandle, never an Enemy*.
#include <cstdint>
#include <memory>

#include "config/Types.h"
#include "engine/AnimatorTree.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "enemies/PathDistance.h"

namespace ok {

class Animator;
class Collider2D;
class EnemyViewBase;
class GameObject;
class HealthBar;
class IEnemyLogic;
class IStunEffect;
class Tower;
class Transform;
class WalkablePath;

class Enemy : public CloneableComponent<Enemy> {
    // Where the enemy object stands and its aiming point's offset: with the public fields right
    // below, what the crowd's loops (step, spatial index, target queries) read of every enemy,
    // kept side by side so a query touches one or two cache lines of each enemy, not five.
    Vec2 position_{};
    Vec2 scaledColliderOffset_{};  // at the current scale

public:
    PathDistance distance;  // negative: before the portal
    float health = 50;
    bool isDead = false;
    // Went back to its pool during this step; the controller drops it from the active list.
    bool removeFromActive = false;
    float damageTimeTimer = 0;
    float startHealth = 50;
    float spawnScale = 1;  // below 1 the enemy is still growing in and ignores hits

    static constexpr float ConstantDamageCooldown = 0.16f;

    // Written by the battle every frame: whether the simulation advanced, and the factor from
    // real frame time to special-logic time. Held by the game session for the battle played.
    static bool& updateLogic();
    static float& updateSpeed();
    static void ResetStatics() {
        updateLogic() = true;
        updateSpeed() = 1.0f;
    }

    Enemy();
    Enemy(const Enemy& other);
    ~Enemy() override;

    ok::EnemyType EnemyType = ok::EnemyType::Devil;
    int Level = 1;
    float timeOfDeath = 0;  // engine clock
    float flashAmount = 0;
    bool invincible = false;
    float stunTimeLeft = 0;
    float stunResistTimeLeft = 0;
    IStunEffect* dizzyFx = nullptr;
    GameObject* miniBossFx = nullptr;
    float constantDamageTime = ConstantDamageCooldown;
    uint64_t cumulativeConstantDamage = 0;
    float speedFactor = 1;
    int splitLevel = 0;
    float pauseTimer = 0;
    float pausesEveryNumSeconds = 0;
    float pausesForDuration = 0;
    bool paused = false;
    float healthMultiplier = 1;
    int directionSign = 1;
    // The icing tower whose goo is still working. Checked against lastIcingTowerSerial before
    // every use, so a sold tower is never touched.
    Tower* lastIcingTowerDamagedBy = nullptr;
    uint32_t lastIcingTowerSerial = 0;
    float lastIcingDamagePerSecond = 0;  // what the goo does once its tower is gone
    ok::TowerType lastIcingTowerType = ok::TowerType::IcingGun;
    float indianaWhipSpeedFactor = 1;
    float indianaWhipTimer = 0;
    Vec2 randomPositionOffset{};
    Vec2 lastPosition{};
    Vec3 lastScale = Vec3::One();
    float healthBarFill = 1;  // displayed fraction of the health bar
    IEnemyLogic* enemyLogic = nullptr;
    // The behaviour object this pooled enemy was last given; kept for reuse by the next spawn.
    std::unique_ptr<IEnemyLogic> logicSlot;

    [[nodiscard]] ok::EnemyType GetEnemyType() const { return EnemyType; }
    // The stop length the template sets for kinds that pause (wizards, robots, hybrids).
    [[nodiscard]] float TemplatePauseDuration() const { return templatePausesForDuration_; }

    // The point towers measure and aim at: the centre of the collider.
    [[nodiscard]] Vec2 GetPosition() const { return position_ + scaledColliderOffset_; }
    // Where the enemy object stands (the path point plus its offset).
    [[nodiscard]] Vec2 ObjectPosition() const { return position_; }
    void SetPosition(Vec2 position);
    // Moves on at every placement of any enemy on this thread: whoever copied positions (the
    // spatial index) can tell whether its copies still hold.
    [[nodiscard]] static std::uint64_t Placements() { return placements_; }
    // Where the enemy stands after its next step (what a lobbed shot aims at).
    [[nodiscard]] Vec2 NextPosition() const;
    void SetNextPosition(Vec2 position) {
        nextPosition_ = position;
        nextPath_ = nullptr;
    }
    // The same at a distance along a path, worked out only when somebody asks: most of a crowd
    // is never aimed at that way.
    void SetNextPosition(const WalkablePath& path, float distance, Vec2 offset) {
        nextPath_ = &path;
        nextDistance_ = distance;
        nextOffset_ = offset;
    }
    void SetEnemyLogic(IEnemyLogic* logic) { enemyLogic = logic; }

    [[nodiscard]] bool IsStunResist() const { return stunResistTimeLeft > 0; }
    [[nodiscard]] bool IsAlive() const { return !isDead; }

    // Damage numbers over the enemy's head; continuous-damage towers are merged. True when a
    // number went up (a merged hit only adds to the next one).
    bool ShowDamage(bool criticalHit, uint64_t totalDamage, ok::TowerType towerType);
    [[nodiscard]] static constexpr bool IsConstantDamageTower(ok::TowerType towerType) {
        return towerType == ok::TowerType::IcingGun || towerType == ok::TowerType::SteamBlaster;
    }
    void GameOverCleanup();

    // The enemy's own per-frame step: merge timer, special logic, flash to the view.
    void FrameUpdate(float realDeltaTime);
    // What the controller's step and the frame's step read of this enemy, asked for ahead of
    // the loop over a crowd (see core/Prefetch.h). The far stage once the enemy itself is
    // asked for; the near stage a few enemies later, when its pointers are at hand.
    static void PrefetchFar(const Enemy* enemy);
    void PrefetchStepNear() const;
    void PrefetchFrameNear() const;
    void PrefetchAnimatorsNear() const { animators_.PrefetchAnimators(); }

    // Animation requests; each does nothing on a template without the part it needs.
    void PlaySquashAnimation();
    void PlayStretchAnimation();
    void PlayJumpAnimation();
    void PlayDieAnimation();
    void PlayWalkAnimation();
    void ResetAnimation(float randomNormalizedTime);
    void SetPostDeathRenderingOrder();
    void ResetRenderingOrder();
    void SetOwnAnimatorEnabled(bool enabled);
    void SetScale(Vec3 scale);
    void SetFade(float fade);
    void SetNormalMaterial();
    void SetIcedMaterial();
    void UpdateHealthBar(float fraction, float dt);
    void SetMiniBossFxActive(bool active);

    [[nodiscard]] EnemyViewBase* EnemyView() const { return view_; }
    [[nodiscard]] Collider2D* BoundingBox() const { return boundingBox_; }
    [[nodiscard]] Transform* DamageTextLocation() const { return damageTextLocation_; }

    // Finds the parts of the template (view, collider, health bar, glow, text anchor). Called
    // once when the pool makes the object.
    void Bind();

    // Moves on at every spawn and every return to the pool.
    [[nodiscard]] uint32_t Generation() const { return generation_; }
    [[nodiscard]] bool IsSpawned() const { return spawned_; }
    void MarkSpawned() {
        ++generation_;
        spawned_ = true;
    }
    void MarkReturned() {
        ++generation_;
        spawned_ = false;
    }
    // The kind of the pool that made this object: where it goes back to.
    ok::EnemyType poolType = ok::EnemyType::Devil;
    // Numbers this enemy has put on screen since it was made (merged hits count once).
    [[nodiscard]] uint64_t DamageNumbersShown() const { return damageNumbersShown_; }

    // Hides or shows the body (a piece that split vanishes at once).
    void SetVisible(bool visible);

private:
    inline static thread_local std::uint64_t placements_ = 0;
    Vec2 nextPosition_{};
    const WalkablePath* nextPath_ = nullptr;
    float nextDistance_ = 0;
    Vec2 nextOffset_{};
    Vec2 colliderOffset_{};  // from the template, at scale 1
    Vec3 scale_ = Vec3::One();
    float templatePausesForDuration_ = 0;
    uint64_t damageNumbersShown_ = 0;
    uint32_t generation_ = 0;
    bool spawned_ = false;

    EnemyViewBase* view_ = nullptr;
    std::unique_ptr<EnemyViewBase> ownedView_;
    Collider2D* boundingBox_ = nullptr;
    HealthBar* healthBar_ = nullptr;
    Transform* damageTextLocation_ = nullptr;
    Animator* ownAnimator_ = nullptr;
    GameObject* healthBarObject_ = nullptr;
    AnimatorTree animators_;
    // What the health bar last showed, so an untouched enemy's bar is not rewritten every step.
    enum class BarShown : uint8_t { Unknown, Hidden, Shown };
    BarShown barShown_ = BarShown::Unknown;
};

}  // namespace ok
