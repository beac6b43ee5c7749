#pragma once
// The damage numbers of a battle scene: up to MaxTextCount on screen, InitialTextCount made up
// front. When all are in use the oldest one is taken over, so a hail of hits never grows the
// scene without bound. One per scene, reachable through Instance() while it lives.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/ObjectPool.h"
#include "enemies/EnemyDamageValue.h"

namespace ok {

class GameObject;

class EnemyDamagePool {
public:
    static constexpr int MaxTextCount = 300;
    static constexpr int InitialTextCount = 50;

    EnemyDamagePool(GameObject& container, const GameObject& templateObject, uint32_t seed = 0x5eedu);
    ~EnemyDamagePool();
    EnemyDamagePool(const EnemyDamagePool&) = delete;
    EnemyDamagePool& operator=(const EnemyDamagePool&) = delete;

    // The scene's pool, bound in the game session while it lives.
    static EnemyDamagePool* Instance();

    void Show(Vec3 position, uint64_t damage, bool criticalHit);
    // Animates the numbers in real time and returns finished ones to the pool.
    void Update(float realDeltaTime);

    [[nodiscard]] std::size_t ActiveCount() const { return active_.size(); }
    [[nodiscard]] std::size_t CreatedCount() const { return pool_.CreatedCount(); }
    [[nodiscard]] const std::vector<EnemyDamageValue*>& Active() const { return active_; }

private:
    float NextTilt();

    ObjectPool<EnemyDamageValue> pool_;
    std::vector<EnemyDamageValue*> active_;  // oldest first (drawing order)
    uint32_t rng_;
};

}  // namespace ok
