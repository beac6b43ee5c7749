/*
 * Carries out what the battle decides for one enemy: places and scales its object, shows damage
 * numbers and the health bar, and passes animation requests on to the view and animators. Bind
 * looks up the template's parts and must come before the first SetPosition, which uses the view
 * unchecked; many other methods skip a missing part instead. SetPosition and SetScale share the
 * facing kept in lastScale, because on some templates both write the same transform. FrameUpdate
 * advances the timer by which ShowDamage decides whether to merge a hit or print it.
 */
#include "enemies/Enemy.h"

#include "core/Prefetch.h"
#include "core/SessionValue.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyDamagePool.h"
#include "enemies/EnemyViewBase.h"
#include "enemies/IEnemyLogic.h"
#include "enemies/WalkablePath.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/HealthBar.h"
#include "engine/Props.h"

namespace ok {
namespace {
constexpr Color kBarLow{255.0f / 255.0f, 6.0f / 255.0f, 19.0f / 255.0f, 1.0f};
constexpr Color kBarBoss{161.0f / 255.0f, 93.0f / 255.0f, 238.0f / 255.0f, 1.0f};
constexpr Color kBarNormal{69.0f / 255.0f, 192.0f / 255.0f, 6.0f / 255.0f, 1.0f};
}  // namespace

// A copy is a fresh enemy of the same template: run-time links (view, logic) are not shared.
Enemy::Enemy(const Enemy& other) : CloneableComponent<Enemy>(other) {
    // Everything not copied here, such as health, timers and the generation, starts at its header
    // default, and the copy has no view until its own Bind runs.
    EnemyType = other.EnemyType;
    Level = other.Level;
    pausesForDuration = other.pausesForDuration;
}

bool& Enemy::updateLogic() {
    static SessionValue<bool> value{true};
    return *value;
}

float& Enemy::updateSpeed() {
    static SessionValue<float> value{1.0f};
    return *value;
}

// Defined here, where EnemyViewBase and IEnemyLogic are complete types; the header only
// forward-declares them, and the unique_ptr members need the full types to delete them.
Enemy::Enemy() = default;
Enemy::~Enemy() = default;

void Enemy::Bind() {
    GameObject& self = GetGameObject();
    GameObject* viewObject = self.Find("View");
    // Without a child named View the object acts as its own view, a case SetPosition and SetScale
    // must test for.
    if (viewObject == nullptr) viewObject = &self;
    ownedView_ = std::make_unique<EnemyViewBase>(viewObject);
    view_ = ownedView_.get();

    boundingBox_ = self.GetComponent<Collider2D>();
    if (boundingBox_ == nullptr) boundingBox_ = self.GetComponentInChildren<Collider2D>(true);
    colliderOffset_ = boundingBox_ != nullptr ? boundingBox_->offset : Vec2{};
    scaledColliderOffset_ = colliderOffset_;

    healthBar_ = self.GetComponentInChildren<HealthBar>(true);
    // Stays null when the bar sits on the enemy's own object, since hiding the bar through
    // SetActive would then switch off the whole enemy.
    healthBarObject_ = healthBar_ != nullptr && &healthBar_->GetGameObject() != &self ? &healthBar_->GetGameObject() : nullptr;
    miniBossFx = self.Find("MiniBossFX00");
    if (GameObject* anchor = self.Find("DamageTextLocation")) damageTextLocation_ = &anchor->GetTransform();
    ownAnimator_ = viewObject != &self ? self.GetComponent<Animator>() : nullptr;
    if (const Props* props = self.GetComponent<Props>()) {
        templatePausesForDuration_ = props->GetFloat("pausesForDuration", 0.0f);
    }
    pausesForDuration = templatePausesForDuration_;
    const Vec3 p = self.GetTransform().Position();
    position_ = {p.x, p.y};
    ++placements_;
    lastPosition = position_;
    lastScale = view_->LocalScale();
    animators_.Bind(self);
}

void Enemy::SetPosition(Vec2 position) {
    Vec3 facing = lastScale;
    // Moving right faces right (x-scale negative); no horizontal move keeps the last facing.
    if (position.x > lastPosition.x) {
        // The sign is set from the absolute value, not flipped, so repeated moves the same way
        // keep the facing: a scale of 0.5 going from x = 2 to x = 3 gives -0.5, and stays -0.5 at
        // x = 4.
        facing.x = -std::fabs(lastScale.x);
    } else if (position.x < lastPosition.x) {
        facing.x = std::fabs(lastScale.x);
    }
    // Must follow the comparisons above, which need the previous position to tell the direction.
    lastPosition = position;
    lastScale = facing;
    position_ = position;
    ++placements_;
    GameObject& self = GetGameObject();
    if (view_->Object() == &self) {
        // The body is its own view: facing and growing-in share the object's scale.
        self.GetTransform().SetLocalScale({scale_.x * facing.x, scale_.y * facing.y, scale_.z});
    } else {
        view_->SetLocalScale(facing);
    }
    self.GetTransform().SetPlanePosition(position);
}

// The path form is evaluated at the time of the call, so the path given to SetNextPosition has to
// outlive its use here.
Vec2 Enemy::NextPosition() const {
    return nextPath_ != nullptr ? nextPath_->GetCoordinates(nextDistance_) + nextOffset_ : nextPosition_;
}

void Enemy::SetScale(Vec3 scale) {
    scale_ = scale;
    // Keeps the aiming point on the body as it grows: a template offset of (0, 0.4) at scale 0.5
    // becomes (0, 0.2). It starts from the unscaled offset, so repeated calls don't compound.
    scaledColliderOffset_ = {colliderOffset_.x * scale.x, colliderOffset_.y * scale.y};
    GameObject& self = GetGameObject();
    if (view_ != nullptr && view_->Object() == &self) {
        self.GetTransform().SetLocalScale({scale.x * lastScale.x, scale.y * lastScale.y, scale.z});
    } else {
        self.GetTransform().SetLocalScale(scale);
    }
}

// For example, after a number goes up, hits of 20 at 0.05 s and 30 at 0.10 s are stored as 50 and
// return false. A hit of 10 at 0.20 s then shows 60, but at 0.32 s or later it shows only 10.
// Other towers' hits skip the merging and leave the stored sum and timer alone.
bool Enemy::ShowDamage(bool criticalHit, uint64_t totalDamage, ok::TowerType towerType) {
    uint64_t shown = totalDamage;
    if (IsConstantDamageTower(towerType)) {
        // Continuous streams would print a number every frame: merge them into one per cooldown.
        if (constantDamageTime <= ConstantDamageCooldown) {
            // An unsigned sum that wraps comes out smaller than its operand; it is then held at
            // the maximum.
            cumulativeConstantDamage = cumulativeConstantDamage + totalDamage < cumulativeConstantDamage
                                           ? UINT64_MAX
                                           : cumulativeConstantDamage + totalDamage;
            return false;
        }
        // A long pause since the last number means the stored part is stale; drop it.
        if (constantDamageTime < 2.0f * ConstantDamageCooldown) {
            shown = shown + cumulativeConstantDamage < shown ? UINT64_MAX : shown + cumulativeConstantDamage;
        }
        constantDamageTime = 0;
        cumulativeConstantDamage = 0;
    }
    ++damageNumbersShown_;
    if (EnemyDamagePool* pool = EnemyDamagePool::Instance()) {
        const Vec3 at = damageTextLocation_ != nullptr ? damageTextLocation_->Position() : Vec3(GetPosition(), 0.0f);
        pool->Show(at, shown, criticalHit);
    }
    return true;
}

void Enemy::GameOverCleanup() {
    if (enemyLogic != nullptr) enemyLogic->GameOverCleanup();
}

void Enemy::FrameUpdate(float realDeltaTime) {
    // Runs on real time and outside the check below, so the merge window keeps passing while the
    // logic stands still.
    constantDamageTime += realDeltaTime;
    if (updateLogic()) {
        const float dt = realDeltaTime * updateSpeed();
        if (enemyLogic != nullptr) enemyLogic->Update(dt);
        // The clips (and the events behaviours wait for) run at the game's speed and stand
        // still with it.
        animators_.Update(dt);
    }
    if (view_ != nullptr) view_->SetFlash(flashAmount);
}

void Enemy::PrefetchFar(const Enemy* enemy) { Prefetch(enemy, sizeof(Enemy)); }

// Reads the enemy's own pointers to know what to fetch, so it pays only once the lines requested
// by PrefetchFar have arrived.
void Enemy::PrefetchStepNear() const {
    Prefetch(&GetGameObject(), sizeof(GameObject));
    Prefetch(view_, sizeof(EnemyViewBase));
    Prefetch(healthBarObject_, sizeof(GameObject));
    Prefetch(healthBar_, sizeof(HealthBar));
}

void Enemy::PrefetchFrameNear() const {
    animators_.PrefetchList();
    Prefetch(view_, sizeof(EnemyViewBase));
}

void Enemy::PlaySquashAnimation() {
    // Set only when the view is a separate child; the jump trigger goes to the view's animator
    // instead.
    if (ownAnimator_ != nullptr) ownAnimator_->SetTrigger("squash");
}

void Enemy::PlayStretchAnimation() {
    if (ownAnimator_ != nullptr) ownAnimator_->SetTrigger("stretch");
}

void Enemy::PlayJumpAnimation() {
    if (view_ != nullptr && view_->GetAnimator() != nullptr) view_->GetAnimator()->SetTrigger("jump");
}

void Enemy::PlayDieAnimation() {
    if (view_ == nullptr) return;
    view_->PlayAnimation("Die", 0.0f);
    // PlayWalkAnimation doesn't bring the shadow back; ResetAnimation does, so a reused body needs
    // that call.
    view_->SetShadowVisible(false);
}

void Enemy::PlayWalkAnimation() {
    if (view_ != nullptr) view_->PlayAnimation("Walk", 0.0f);
}

void Enemy::ResetAnimation(float randomNormalizedTime) {
    if (view_ == nullptr) return;
    view_->PlayAnimation("Walk", randomNormalizedTime);
    view_->SetShadowVisible(true);
}

void Enemy::SetPostDeathRenderingOrder() {
    if (view_ != nullptr) view_->SetSortingOrder(-1);
}

void Enemy::ResetRenderingOrder() {
    if (view_ != nullptr) view_->SetSortingOrder(0);
}

void Enemy::SetOwnAnimatorEnabled(bool enabled) {
    if (ownAnimator_ != nullptr) ownAnimator_->SetEnabled(enabled);
}

void Enemy::SetFade(float fade) {
    if (view_ != nullptr) view_->SetFade(fade);
}

void Enemy::SetNormalMaterial() {
    if (view_ != nullptr) view_->SetNormalMaterial();
}

void Enemy::SetIcedMaterial() {
    if (view_ != nullptr) view_->SetIcedMaterial();
}

void Enemy::SetVisible(bool visible) {
    if (view_ != nullptr) view_->SetVisible(visible);
}

void Enemy::UpdateHealthBar(float fraction, float dt) {
    // Only NaN differs from itself. It counts as empty health; otherwise it would fail the test
    // below and hide the bar.
    if (!(fraction == fraction)) fraction = 0.0f;
    const bool shown = fraction < 1.0f && !isDead;
    // The bar drains gradually towards the real fraction: with startHealth 50 and dt 0.02 it loses
    // 0.06 a step, so a drop from 1 to 0.9 shows 0.94, then 0.9.
    if (fraction < healthBarFill) healthBarFill -= dt * 0.06f * startHealth;
    // The real fraction is the lower bound, so the drain can't overshoot and healing lifts the bar
    // at once.
    healthBarFill = std::clamp(healthBarFill, std::clamp(fraction, 0.0f, 1.0f), 1.0f);
    // A hidden bar already reads full: most of a big crowd is untouched, leave theirs alone.
    if (!shown && barShown_ == BarShown::Hidden) return;
    barShown_ = shown ? BarShown::Shown : BarShown::Hidden;
    if (healthBarObject_ != nullptr) healthBarObject_->SetActive(shown);
    if (healthBar_ == nullptr) return;
    healthBar_->SetValue(shown ? healthBarFill : 1.0f);
    // Goes by the displayed fill, so the colour changes when the draining bar gets there, not when
    // the health does. This test comes first and applies to bosses too.
    if (healthBarFill <= 0.25f) {
        healthBar_->color = kBarLow;
    } else if (ok::IsBoss(EnemyType) || ok::IsMiniBoss(EnemyType)) {
        healthBar_->color = kBarBoss;
    } else {
        healthBar_->color = kBarNormal;
    }
}

void Enemy::SetMiniBossFxActive(bool active) {
    if (miniBossFx != nullptr) miniBossFx->SetActive(active);
}

}  // namespace ok
