#include "bullets/Bullet.h"

#include <algorithm>
#include <string>

#include "bullets/DonutBullet.h"
#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"

namespace ok {

Bullet::Bullet() = default;
// Copies carry no state: a copy is a fresh bullet that binds its own parts.
Bullet::Bullet(const Bullet& other) : CloneableComponent<Bullet>(other) {}
Bullet::~Bullet() = default;

void Bullet::Bind() {
    GameObject& self = GetGameObject();
    animator_ = self.GetComponentInChildren<Animator>(true);
    trail_ = self.GetComponentInChildren<ParticleEmitter>(true);
    collider_ = self.GetComponent<Collider2D>();
    for (int i = 0; i < kVariantCount; ++i) variants_[i] = self.Find("Variant" + std::to_string(i));
    baseScale = self.GetTransform().LocalScale();
    hitEnemies.reserve(8);
    if (animator_ != nullptr) {
        animator_->OnEvent.Add([this](const AnimationEventInfo& info) {
            if (info.name == "UnfreezeToastBullet") UnfreezeToastBullet();
        });
        // A hold without its release event ends with its clip.
        animator_->OnClipFinished.Add([this](std::string_view clip) {
            if (clip == "Shot") UnfreezeToastBullet();
        });
    }
}

void Bullet::ResetForSpawn() {
    toRemove = false;
    frozen = false;
    toastWaypointReached = false;
    logic = nullptr;
    age = 0.0f;
    spinSpeed = 0.0f;
    hitEnemies.clear();
    catapultTrajcetory = CatapultTrajectory();
    GetTransform().SetLocalScale(baseScale);
    inFlight = true;
}

bool Bullet::HasHit(const Enemy* enemy) const {
    return std::any_of(hitEnemies.begin(), hitEnemies.end(), [enemy](const EnemyHandle& h) { return h.Refers(enemy); });
}

float Bullet::ContactRadius() const {
    return collider_ != nullptr ? std::max(collider_->WorldRadius(), 0.0f) : kDefaultContactRadius;
}

Vec2 Bullet::Position2D() const { return GetTransform().Position().XY(); }
void Bullet::SetPosition(Vec3 position) { GetTransform().SetPosition(position); }

void Bullet::ShowVariant(int index) {
    for (int i = 0; i < kVariantCount; ++i) {
        if (variants_[i] != nullptr) variants_[i]->SetActive(i == index);
    }
}

DonutBullet& Bullet::Donut() {
    if (donut_ == nullptr) donut_ = std::make_unique<DonutBullet>(*this);
    return *donut_;
}

}  // namespace ok
