/*
 * Holds a pooled projectile's state between shots and drives its looks: variants, wobble and the
 * release from a hold. Bind caches the parts and the rest pose once, and ResetForSpawn uses that
 * pose to undo what the last flight changed. Wobble then moves only the visual child, by value
 * noise, so the flight position is not affected.
 */
#include "bullets/Bullet.h"

#include <algorithm>
#include <cmath>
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

// Must run before the first ResetForSpawn, since it records the scale and the visual's rest
// position restored there. A second run would add the animator handlers again.
void Bullet::Bind() {
    GameObject& self = GetGameObject();
    animator_ = self.GetComponentInChildren<Animator>(true);
    trail_ = self.GetComponentInChildren<ParticleEmitter>(true);
    collider_ = self.GetComponent<Collider2D>();
    for (int i = 0; i < kVariantCount; ++i) variants_[i] = self.Find("Variant" + std::to_string(i));
    baseScale = self.GetTransform().LocalScale();
    visual_ = self.Find("Visual");
    if (visual_ != nullptr) visualRest_ = visual_->GetTransform().LocalPosition();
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

// Clears what a past flight left behind. Speed, damage, target and tower are not reset here, so
// the spawning code has to set them; listed is also kept, because it describes the controller's
// list and not the shot.
void Bullet::ResetForSpawn() {
    toRemove = false;
    frozen = false;
    toastWaypointReached = false;
    logic = nullptr;
    age = 0.0f;
    spinSpeed = 0.0f;
    hitEnemies.clear();
    catapultTrajcetory = CatapultTrajectory();
    wobbling_ = false;
    if (visual_ != nullptr) visual_->GetTransform().SetLocalPosition(visualRest_);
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

// An index outside 0 to 2 hides all the variants.
void Bullet::ShowVariant(int index) {
    for (int i = 0; i < kVariantCount; ++i) {
        if (variants_[i] != nullptr) variants_[i]->SetActive(i == index);
    }
}

void Bullet::StartWobble(float startX, float startY) {
    wobbleAt_ = {startX, startY};
    // Wobble relies on this flag to know that visual_ is not null.
    wobbling_ = visual_ != nullptr;
}

void Bullet::Wobble(float dt) {
    if (!wobbling_) return;
    wobbleAt_ += Vec2::Scale(WobbleSpeed, {dt, dt});
    // Noise lies in [0, 1], so subtracting 0.5 centres it and an amount of 0.1 sways by at most
    // 0.05 to either side.
    const Vec2 sway{(Noise(wobbleAt_.x) - 0.5f) * WobbleAmount.x, (Noise(wobbleAt_.y + 17.0f) - 0.5f) * WobbleAmount.y};
    visual_->GetTransform().SetLocalPosition(visualRest_ + Vec3(sway, 0.0f));
}

// Blends the hashed values of the two whole numbers around x: 2.25 lies a quarter of the way
// between those of 2 and 3. Neighbouring cells share a lattice value, so the curve has no jumps.
float Bullet::Noise(float x) {
    if (!std::isfinite(x)) return 0.5f;
    const float cell = std::floor(x);
    const auto lattice = [](float at) {
        // A hash of the lattice point to [0, 1].
        uint32_t h = static_cast<uint32_t>(static_cast<int32_t>(at)) * 0x9E3779B1u;
        h ^= h >> 15;
        h *= 0x85EBCA77u;
        h ^= h >> 13;
        // The low 24 bits fit a float exactly, so the quotient stays within [0, 1].
        return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
    };
    return math::SmoothStep(lattice(cell), lattice(cell + 1.0f), x - cell);
}

DonutBullet& Bullet::Donut() {
    // Made at the first request and kept for later shots of the same pooled bullet.
    if (donut_ == nullptr) donut_ = std::make_unique<DonutBullet>(*this);
    return *donut_;
}

}  // namespace ok
