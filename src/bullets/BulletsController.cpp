/*
 * Launches bullets from the pools, flies them each step and applies their hits, splashes, stuns
 * and effects. Init must supply the spawner and enemies before anything flies. SpawnBullet fills
 * in a pooled bullet and SetOff applies its kind's starting rules; Update then sends it through
 * StepBullet, where the kind's row decides its movement and arrival. Finish returns a bullet to
 * its pool but leaves its entry in activeBullets, which Update sweeps out before and after the
 * flight loop.
 */
#include "bullets/BulletsController.h"

#include <algorithm>
#include <span>
#include <cmath>

#include "bullets/Bullet.h"
#include "bullets/BulletKinds.h"
#include "bullets/BulletSpawner.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyProps.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "towers/ITowersFeedback.h"
#include "towers/Tower.h"
#include "towers/TowerKinds.h"
#include "towers/TowerProps.h"
#include "towers/TowerView.h"
#include "towers/TowersController.h"
#include "towers/TowersRandom.h"

namespace ok {
namespace {

constexpr bool IsStraight(BulletType type) { return BulletKindOf(type).flight == BulletFlight::Straight; }

// Distance along the segment from `from` of the point nearest to p, and that nearest distance².
float DistanceToSegmentSq(Vec2 from, Vec2 to, Vec2 p, float& along) {
    // Projects p onto the segment and clamps to its ends. From (0,0) to (4,0) with p at (1,2), t
    // is 4/16 = 0.25, along is 1 and the result is 4. A segment of no length keeps t at 0, which
    // avoids a division by zero.
    const Vec2 d = to - from;
    const float lengthSq = d.SqrLength();
    float t = lengthSq > 0.0f ? Vec2::Dot(p - from, d) / lengthSq : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    along = t * std::sqrt(lengthSq);
    return (from + d * t - p).SqrLength();
}

float AngleDegrees(Vec2 v) { return std::atan2(v.y, v.x) * math::kRadToDeg; }

}  // namespace

// Room reserved up front keeps ordinary battles from allocating in the middle of a step.
BulletsController::BulletsController() {
    activeBullets.reserve(256);
    activeEffects_.reserve(32);
    contacts_.reserve(32);
    splashHits_.reserve(32);
}

BulletsController::~BulletsController() {
    // Stun stars still on enemies must not reach back into pools that are going away.
    for (EffectPool& p : landingFxPools_) {
        // The effects share this link with the controller, so clearing its pointer tells them all
        // at once that the pool is gone.
        if (p.link) p.link->pool = nullptr;
    }
    for (EffectPool* p : {&dizzyFxPool, &shockwaveFxPool}) {
        if (p->link) p->link->pool = nullptr;
    }
}

void BulletsController::Init(BulletSpawner& spawner, EnemiesController& enemies, GameObject* effectsParent,
                             TemplateFinder findTemplate) {
    // Bullets of the same pools fly again later; those of other pools may be gone with their scene.
    if (bulletSpawner == &spawner) {
        // Runs before bulletSpawner is replaced, because Finish returns bullets through it.
        // Clearing listed matters too: the list is emptied below, and a bullet still marked as
        // listed would not be added at its next spawn and so would never move.
        for (Bullet* b : activeBullets) {
            Finish(*b);
            b->listed = false;
        }
    }
    activeBullets.clear();
    bulletSpawner = &spawner;
    enemiesController = &enemies;
    activeEffects_.clear();
    if (effectsParent == nullptr) effectsParent = spawner.Parent();
    if (findTemplate == nullptr) findTemplate = &FindEffectTemplate;
    for (const BulletKind& kind : kBulletKinds) {
        EffectPool& landing = landingFxPools_[static_cast<std::size_t>(kind.type)];
        // Kinds without a landing effect get no pool, and PlayEffect does nothing for them.
        if (kind.landingEffect.empty()) continue;
        MakeEffectPool(landing, kind.landingEffect, 4, effectsParent, findTemplate);
    }
    MakeEffectPool(dizzyFxPool, kDizzyFx, 5, effectsParent, findTemplate);
    MakeEffectPool(shockwaveFxPool, kShockwaveFx, 4, effectsParent, findTemplate);
}

void BulletsController::MakeEffectPool(EffectPool& target, std::string_view name, int count, GameObject* parent,
                                       TemplateFinder find) {
    // The old link is cut before its pool is destroyed, so effects still holding it do not see a
    // dangling pointer.
    if (target.link) target.link->pool = nullptr;
    target.pool.reset();
    target.link.reset();
    const GameObject* prefab = parent != nullptr ? find(name) : nullptr;
    if (prefab == nullptr) return;  // no such effect in this content: hits go unadorned
    // The link exists before the pool because the pool's setup callback hands it to each effect.
    // Its pool pointer can only be filled in once the pool has been constructed.
    target.link = std::make_shared<PooledEffect::PoolLink>();
    auto link = target.link;
    target.pool = std::make_unique<ObjectPool<PooledEffect>>(parent, *prefab, count, [link](PooledEffect& fx) {
        fx.Bind();
        fx.SetPool(link);
    });
    target.link->pool = target.pool.get();
}

void BulletsController::SetTowersController(TowersController* towersController) {
    towersController_ = towersController;
}

void BulletsController::PlaySound(std::string_view slot) const {
    if (feedback_ != nullptr) feedback_->PlaySound(slot);
}

BulletType BulletsController::BulletTypeForTowerType(TowerType towerType) { return TowerKindOf(towerType).bullet; }

// Null for kinds without a factory; StepBullet then flies them by their flight rule.
IBulletLogic* BulletsController::GetBulletLogic(BulletType type, Enemy*, Bullet& bullet) {
    const BulletKind::LogicFactory logic = BulletKindOf(type).logic;
    if (logic == nullptr || enemiesController == nullptr) return nullptr;
    return logic(bullet, *enemiesController, towersController_);
}

Vec2 BulletsController::MoveTowards(Vec2 from, Vec2 goal, float maxStep) {
    const Vec2 delta = goal - from;
    const float distanceSq = delta.SqrLength();
    // Written as a negation so that a NaN step also stays put.
    if (!(maxStep > 0.0f)) return distanceSq == 0.0f ? goal : from;
    // Landing exactly on the goal prevents overshooting. Otherwise the step is scaled: from (0,0)
    // towards (3,4) with a step of 1, the result is (0.6, 0.8).
    if (distanceSq <= maxStep * maxStep) return goal;
    return from + delta * (maxStep / std::sqrt(distanceSq));
}

Bullet* BulletsController::SpawnBullet(Enemy* target, Vec2 direction, Vec2 position, float speed, float damage,
                                       float /*range*/, float splash, BulletType type, Tower* tower) {
    if (target == nullptr || bulletSpawner == nullptr) return nullptr;
    // With a tower, its kind decides the bullet and the passed type is ignored; the type counts
    // only for shots without one.
    const BulletType effective = tower != nullptr ? BulletTypeForTowerType(tower->TowerType) : type;
    Bullet* bullet = bulletSpawner->Spawn(effective);
    if (bullet == nullptr) return nullptr;

    // Comes before the assignments below, since it would wipe some of them, and marks the bullet
    // as in flight.
    bullet->ResetForSpawn();
    bullet->type = effective;
    bullet->speed = std::isfinite(speed) ? speed : 0.0f;
    bullet->damage = damage;
    bullet->splash = splash;
    bullet->target = EnemyHandle(target);
    bullet->tower = TowerHandle(tower);
    bullet->enemiesController = enemiesController;
    bullet->hitLimit = tower != nullptr ? TowerProps::HitLimit(*tower) : kDefaultHitLimit;

    bullet->SetPosition({position.x, position.y, BulletZ});
    bullet->GetTransform().SetLocalRotation(0.0f);
    // The far end of the course, which straight bullets fly to and waypoint bullets use as their
    // waypoint. SetOff replaces it for an arc.
    bullet->targetPosition = position + direction * kCourseLength;

    // Called once position, damage and target are set, so that a kind's own rule starts from a
    // filled-in bullet.
    bullet->logic = GetBulletLogic(effective, target, *bullet);
    if (ParticleEmitter* trail = bullet->Trail()) {
        // Supercharged shots leave a trail; a pooled bullet may still carry the last one's.
        const bool on = tower != nullptr && tower->ChargeTime > 0.0f;
        if (on) {
            trail->Play();
        } else {
            trail->Stop();
        }
    }

    SetOff(*bullet, BulletKindOf(effective), *target, position, tower);
    // A bullet finished and handed out again before the sweep still has its entry. A second one
    // would step it twice per update.
    if (!bullet->listed) {
        bullet->listed = true;
        activeBullets.push_back(bullet);
    }
    return bullet;
}

void BulletsController::SetOff(Bullet& bullet, const BulletKind& kind, Enemy& target, Vec2 position, Tower* tower) {
    if (kind.flight == BulletFlight::Arc) {
        // Aims at the enemy's predicted position; the trajectory is fixed here and does not follow
        // later turns.
        bullet.targetPosition = target.NextPosition();
        // The base plane's normal is the tower's up; seen from above, that points at the viewer.
        bullet.catapultTrajcetory =
            CatapultTrajectory({position.x, position.y, BulletZ}, bullet.targetPosition, {0.0f, 0.0f, -1.0f});
    } else if (kind.flight == BulletFlight::Waypoint) {
        Animator* animator = bullet.GetAnimator();
        // Held until its "Shot" animation lets it go; one without that animation flies at once.
        if (animator != nullptr && animator->Play("Shot", 0.0f)) bullet.frozen = true;
    }
    switch (kind.turn) {
        case BulletTurn::Random:
            bullet.GetTransform().SetLocalRotation(static_cast<float>(RandomRange(random_, 0, 360)));
            break;
        case BulletTurn::FaceTarget:
            bullet.GetTransform().SetLocalRotation(AngleDegrees(target.GetPosition() - position));
            break;
        case BulletTurn::AcrossAim: {
            const float aimAngle = tower != nullptr ? tower->TowerView->GetAimAngle() : 0.0f;
            // An aim of 30 degrees turns the bullet to 60, and a shot without a tower to 90.
            bullet.GetTransform().SetLocalRotation(90.0f - aimAngle);
            break;
        }
        case BulletTurn::None:
            break;
    }
    if (kind.variants) bullet.ShowVariant(RandomRange(random_, 0, Bullet::kVariantCount));
    // Equal bounds mean a fixed spin, such as the rolling pin's -1000, and use no random draw. The
    // ice cream draws its own between -500 and 500.
    if (kind.spinMin != kind.spinMax) {
        bullet.spinSpeed = RandomRange(random_, kind.spinMin, kind.spinMax);
    } else {
        bullet.spinSpeed = kind.spinMin;
    }
    if (kind.wobbles) bullet.StartWobble(RandomRange(random_, 0.0f, 1.0f), RandomRange(random_, 0.0f, 1.0f));
}

// The flag makes a second call do nothing, so a bullet is returned once per flight. It goes back
// under bullet.type, which therefore must not change after the spawn. activeBullets is left alone,
// so loops over it may call this.
void BulletsController::Finish(Bullet& bullet) {
    if (!bullet.inFlight) return;
    bullet.inFlight = false;
    bullet.logic = nullptr;
    bullet.target.Reset();
    bullet.tower.Reset();
    bulletSpawner->Return(bullet.type, &bullet);
}

void BulletsController::Update(float dt) {
    if (bulletSpawner == nullptr || enemiesController == nullptr) return;
    // A bad time step counts as 0, so finished bullets are still cleared while nothing moves.
    if (!std::isfinite(dt) || dt < 0.0f) dt = 0.0f;

    // 1. Bullets whose contact or bounce rule finished them since the last step.
    for (Bullet* bullet : activeBullets) {
        if (bullet->toRemove) Finish(*bullet);
    }
    std::erase_if(activeBullets, [](Bullet* b) {
        // Keeps listed in line with the list: once an entry is dropped, the next spawn has to add
        // a new one.
        b->listed = b->inFlight;
        return !b->inFlight;
    });

    // 2. Flight. Spawns during the step (none today) would join the list's end and fly next step.
    const std::size_t count = activeBullets.size();
    // Walks by index up to the old count, because a push_back may move the list's storage and
    // break iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Bullet& bullet = *activeBullets[i];
        if (!bullet.inFlight) continue;
        bullet.age += dt;
        if (bullet.age > MaxLifetime) {
            Finish(bullet);
            continue;
        }
        StepBullet(bullet, dt);
        // Skipped for a bullet returned during its step, and run after the move so that facing
        // uses the new position.
        if (bullet.inFlight) UpdateLook(bullet, dt);
    }
    // 3. Drop what was returned.
    std::erase_if(activeBullets, [](Bullet* b) {
        b->listed = b->inFlight;
        return !b->inFlight;
    });

    // Timed effects.
    std::erase_if(activeEffects_, [dt](Ref<PooledEffect>& ref) {
        // A reference that no longer resolves is dropped, as is an effect whose Tick reports that
        // it is over.
        PooledEffect* fx = ref.Get();
        return fx == nullptr || fx->Tick(dt);
    });
}

void BulletsController::StepBullet(Bullet& bullet, float dt) {
    // Runs first, so an animation event that releases a held toast can clear frozen before the
    // flight code checks it.
    if (Animator* animator = bullet.GetAnimator(); animator != nullptr && dt > 0.0f) animator->Update(dt);

    if (bullet.logic != nullptr) {
        // The kind's own rule replaces all that follows, including the target check and the
        // arrival test. Such a bullet ends through toRemove or its lifetime.
        bullet.logic->Update(dt);
        return;
    }
    Enemy* target = bullet.target.Get();
    // Losing the target ends the flight, even for a straight bullet. A dead enemy whose object is
    // still active passes, which lets a toast choose a new target below.
    if (target == nullptr || !target->GetGameObject().ActiveInHierarchy()) {
        Finish(bullet);
        return;
    }

    const BulletKind& kind = BulletKindOf(bullet.type);
    if (kind.flight == BulletFlight::Straight) {
        MoveStraight(bullet, bullet.targetPosition, dt);
    } else if (kind.flight == BulletFlight::Arc) {
        // The height feeds only the scale here: at a height of 2 the bullet is drawn at 1.3 times
        // its base scale.
        const CatapultTrajectory::Result arc = bullet.catapultTrajcetory.Update(dt);
        bullet.SetPosition(arc.position);
        // Seen from above, a scoop high in the air looks bigger.
        bullet.GetTransform().SetLocalScale(bullet.baseScale * (1.0f + 0.15f * std::max(0.0f, arc.height)));
        if (arc.reachedTarget) {
            Land(bullet);
            return;
        }
    } else if (kind.flight == BulletFlight::Waypoint) {
        // A held bullet does not move, but its age keeps counting towards MaxLifetime.
        if (bullet.frozen) return;
        if (!bullet.toastWaypointReached) {
            MoveStraight(bullet, bullet.targetPosition, dt);
        } else {
            if (target->isDead) RetargetToast(bullet);
            // Read again from the handle, because the retarget may have changed it. If no new
            // enemy was found, the bullet flies on to the dead one's position.
            Enemy* homing = bullet.target.Get();
            if (homing != nullptr) MoveStraight(bullet, homing->GetPosition(), dt);
        }
    } else {
        MoveStraight(bullet, target->GetPosition(), dt);
    }
    // An arc ends only in Land, so passing close to its target on the way must not count as an
    // arrival.
    if (!bullet.inFlight || kind.flight == BulletFlight::Arc) return;

    const Vec2 at = bullet.Position2D();
    if ((at - bullet.targetPosition).SqrLength() < kArrivalDistanceSq) {
        // Reaching the waypoint only switches a toast to homing, which begins with its next step.
        if (kind.flight == BulletFlight::Waypoint) {
            bullet.toastWaypointReached = true;
        } else {
            // A straight bullet at the end of its course disappears, hit limit used or not.
            Finish(bullet);
            return;
        }
    }
    // The handle is resolved again, since contact damage or a retarget in this step may have
    // changed what it refers to.
    Enemy* aimed = bullet.target.Get();
    if (aimed != nullptr && (at - aimed->GetPosition()).SqrLength() < kArrivalDistanceSq) {
        // Straight kinds have arrival None: near their aimed enemy they end without extra damage,
        // because theirs is dealt by contact.
        if (kind.arrival == BulletArrival::DamageOverTime) {
            enemiesController->DamageOverTime(*aimed, bullet.damage, bullet.tower.Get(), kind.arrivalSeconds);
        } else if (kind.arrival == BulletArrival::Damage) {
            enemiesController->Damage(*aimed, bullet.damage, bullet.tower.Get());
        }
        Finish(bullet);
    }
}

void BulletsController::MoveStraight(Bullet& bullet, Vec2 goal, float dt) {
    const Vec2 from = bullet.Position2D();
    const Vec2 to = MoveTowards(from, goal, bullet.speed * dt);
    bullet.SetPosition({to.x, to.y, BulletZ});
    // Contacts are tested along the whole stretch just flown, so a fast bullet cannot jump over an
    // enemy between two steps.
    if (IsStraight(bullet.type)) ApplyContacts(bullet, from, to);
}

void BulletsController::ApplyContacts(Bullet& bullet, Vec2 from, Vec2 to) {
    // Hits are added one at a time and checked after each, so equality is enough. A limit of 0 is
    // used up from the start, and a negative one is never reached.
    const auto used = [&bullet] { return static_cast<int32_t>(bullet.hitEnemies.size()) == bullet.hitLimit; };
    if (used() || bullet.toRemove) return;
    const float radius = bullet.ContactRadius();
    const Vec2 middle = (from + to) * 0.5f;
    // One circle around the middle covers the whole path. From (0,0) to (2,0) with a radius of 0.1
    // it is centred on (1,0) and reaches 1.1 plus kEnemyReach, the margin for enemies whose body
    // extends beyond their position.
    const float reach = (to - from).Length() * 0.5f + radius + kEnemyReach;

    // Gather first: a hit may kill and split, which changes the enemy lists.
    contacts_.clear();
    const std::span<Enemy* const> near = enemiesController->GetEnemiesInRadius(middle, reach);
    // A dense crowd's new high grows the lists once to the whole crowd (and a pooled bullet's
    // to its kind's limit), not by doubling at every new high.
    if (contacts_.capacity() < near.size()) contacts_.reserve(enemiesController->ActiveEnemies().size());
    if (bullet.hitLimit > 0 && bullet.hitEnemies.capacity() < static_cast<std::size_t>(bullet.hitLimit)) {
        bullet.hitEnemies.reserve(static_cast<std::size_t>(bullet.hitLimit));
    }
    for (Enemy* enemy : near) {
        // An enemy is hit at most once per flight, even if the bullet stays inside it for several
        // steps.
        if (enemy->isDead || bullet.HasHit(enemy)) continue;
        float along = 0.0f;
        const float distanceSq = DistanceToSegmentSq(from, to, enemy->GetPosition(), along);
        // With a collider, the bullet's circle is swept against its shape; without one, the enemy
        // counts as a point that must lie within the radius of the path.
        const Collider2D* box = enemy->BoundingBox();
        const bool touches = box != nullptr ? box->SweptCircleHits(from, to, radius)
                                            : distanceSq <= radius * radius;
        if (touches) contacts_.push_back({EnemyHandle(enemy), along});
    }
    // In the order the bullet met them.
    std::sort(contacts_.begin(), contacts_.end(), [](const Contact& a, const Contact& b) { return a.along < b.along; });
    for (const Contact& contact : contacts_) {
        // An earlier hit in this loop may have killed or removed this enemy, so its handle is
        // resolved only now.
        Enemy* enemy = contact.enemy.Get();
        if (enemy == nullptr || enemy->isDead) continue;
        bullet.hitEnemies.push_back(contact.enemy);
        enemiesController->Damage(*enemy, bullet.damage, bullet.tower.Get());
        if (used()) {
            // Only flagged, because StepBullet still works with the bullet after this call. The
            // next Update returns it to its pool.
            bullet.toRemove = true;
            return;
        }
    }
}

// Splashes damage first, up to the hit limit, then stuns the survivors among the enemies actually
// hit. Finish comes last because it resets the bullet's handles and gives it back.
void BulletsController::Land(Bullet& bullet) {
    const Vec2 at = bullet.Position2D();
    Tower* tower = bullet.tower.Get();
    splashHits_.clear();
    enemiesController->DamageEnemiesInRadius(at, bullet.damage, bullet.splash, tower, true, bullet.hitLimit,
                                             &splashHits_);
    const BulletKind& kind = BulletKindOf(bullet.type);
    if (kind.stun.seconds > 0.0f) {
        for (Enemy* enemy : splashHits_) {
            // Enemies that are dead or still resisting are passed over, so repeated landings
            // cannot hold one in an endless stun.
            if (enemy != nullptr && !enemy->isDead && !enemy->IsStunResist()) Stun(*enemy, kind.stun);
        }
    }
    PlayEffect(landingFxPools_[static_cast<std::size_t>(kind.type)], {at.x, at.y, BulletZ}, true);
    if (!kind.landingSound.empty()) PlaySound(kind.landingSound);
    Finish(bullet);
}

// With kMapleStun the stun is set to 2 seconds and the resistance to 2, or to 6 for a boss. The
// caller has to check the resistance, since this method overwrites both timers.
void BulletsController::Stun(Enemy& enemy, const BulletStun& stun) {
    enemy.stunTimeLeft = stun.seconds;
    enemy.stunResistTimeLeft = EnemyProps::IsBoss(enemy.EnemyType) ? stun.bossResist : stun.resist;
    // One set of stars per enemy.
    if (enemy.dizzyFx != nullptr) {
        enemy.dizzyFx->ReturnToPool();
        enemy.dizzyFx = nullptr;
    }
    // Every enemy of the crowd may be seeing stars at once: a dry pool grows to the crowd in one
    // go, not one object at each new high of a long battle.
    if (dizzyFxPool.pool != nullptr && !dizzyFxPool.pool->HasAvailableObject()) {
        // With 5 sets made and 40 active enemies this asks for max(10, 40) = 40. The doubling
        // takes over when the crowd is smaller than that.
        dizzyFxPool.pool->Reserve(std::max(dizzyFxPool.pool->CountAll() * 2, enemiesController->ActiveEnemies().size()));
    }
    const Vec2 at = enemy.GetPosition();
    // Not timed, so Update does not tick these stars; they stay reachable through enemy.dizzyFx
    // until something returns them.
    PooledEffect* stars = PlayEffect(dizzyFxPool, {at.x, at.y, BulletZ}, false);
    if (stars == nullptr) return;
    // As a child of the enemy the stars follow it, keeping the world position they were given.
    stars->GetGameObject().SetParent(&enemy.GetGameObject(), true);
    enemy.dizzyFx = stars;
}

// Without a living tower handle, a towers controller or an enemy in range, the old target stays in
// place.
void BulletsController::RetargetToast(Bullet& bullet) {
    Tower* tower = bullet.tower.Get();
    if (tower == nullptr || towersController_ == nullptr) return;
    // Measured from the tower, as the tower would choose.
    Enemy* next = enemiesController->GetEnemy(tower->Position(), towersController_->GetTowerRange(*tower),
                                              tower->TargetMode, tower->TowerType);
    if (next != nullptr) bullet.target = EnemyHandle(next);
}

void BulletsController::UpdateLook(Bullet& bullet, float dt) {
    Transform& transform = bullet.GetTransform();
    if (bullet.spinSpeed != 0.0f) {
        // The remainder keeps the angle from growing without limit: 350 plus 20 gives 10. It keeps
        // its sign, so a negative spin runs from 0 down towards -360.
        transform.SetLocalRotation(std::fmod(transform.LocalRotation() + bullet.spinSpeed * dt, 360.0f));
    }
    bullet.Wobble(dt);
    // Set after the spin, so for these kinds facing the target has the last word on rotation.
    if (BulletKindOf(bullet.type).turn == BulletTurn::FaceTarget) {
        if (Enemy* target = bullet.target.Get()) {
            transform.SetLocalRotation(AngleDegrees(target->GetPosition() - bullet.Position2D()));
        }
    }
}

// Returns null when the kind has no pool or the pool gives nothing, so callers that use the result
// must check it. A timed effect joins activeEffects_, where Update ticks it to its end; for an
// untimed one the caller takes over.
PooledEffect* BulletsController::PlayEffect(EffectPool& effects, Vec3 position, bool timed) {
    if (effects.pool == nullptr) return nullptr;
    PooledEffect* fx = effects.pool->Get();
    if (fx == nullptr) return nullptr;
    // Placed before it plays, so that it does not start where its last use ended.
    fx->GetTransform().SetPosition(position);
    fx->Play();
    if (timed) activeEffects_.emplace_back(fx);
    return fx;
}

void BulletsController::PlayScaleShockwave(Vec3 position) { PlayEffect(shockwaveFxPool, position, true); }

}  // namespace ok
