/*
 * Hands out floating damage numbers and animates them until they finish. Show takes a number from
 * the object pool, or the oldest active one once the cap is reached, and appends it to the active
 * list; Update ticks that list and returns finished numbers. Both rely on the list staying oldest
 * first.
 */
#include "enemies/EnemyDamagePool.h"

#include "core/SessionValue.h"

#include "engine/GameObject.h"

namespace ok {
namespace {
// The pool of the battle being played.
EnemyDamagePool*& Bound() {
    static SessionValue<EnemyDamagePool*> value{nullptr};
    return *value;
}
}  // namespace

// Xorshift never leaves zero, so a zero seed is replaced by 1.
EnemyDamagePool::EnemyDamagePool(GameObject& container, const GameObject& templateObject, uint32_t seed)
    : pool_(&container, templateObject, InitialTextCount), rng_(seed != 0 ? seed : 1u) {
    active_.reserve(MaxTextCount);
    Bound() = this;
}

EnemyDamagePool::~EnemyDamagePool() {
    // Unbinds only itself: a pool constructed later may already hold the slot.
    if (Session::Running() && Bound() == this) Bound() = nullptr;
}

EnemyDamagePool* EnemyDamagePool::Instance() { return Bound(); }

float EnemyDamagePool::NextTilt() {
    // xorshift: a cosmetic tilt needs no share of the battle's random sequence.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, keeping unit below 1; 0.5 gives a tilt of 0 degrees.
    const float unit = static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
    return -25.0f + 50.0f * unit;
}

void EnemyDamagePool::Show(Vec3 position, uint64_t damage, bool criticalHit) {
    EnemyDamageValue* number = nullptr;
    if (pool_.HasAvailableObject() || pool_.CreatedCount() < static_cast<std::size_t>(MaxTextCount)) {
        number = pool_.Get();
    } else if (!active_.empty()) {
        number = active_.front();
        active_.erase(active_.begin());
    }
    if (number == nullptr) return;
    number->Show(position, damage, criticalHit, NextTilt());
    active_.push_back(number);
}

void EnemyDamagePool::Update(float realDeltaTime) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        EnemyDamageValue* number = active_[i];
        if (number->Tick(realDeltaTime)) {
            // Compacts in place, so the survivors keep their age order.
            active_[kept++] = number;
        } else {
            pool_.Return(number, false);
        }
    }
    active_.resize(kept);
}

}  // namespace ok
