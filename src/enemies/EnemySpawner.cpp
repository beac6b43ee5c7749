/*
 * Keeps one object pool per enemy kind and moves enemies between spawned and returned.
 * AddEnemyType must run before a kind can spawn. Each enemy carries its pool's kind, which Return
 * uses to find the way back.
 */
#include "enemies/EnemySpawner.h"

#include "enemies/Enemy.h"

namespace ok {

EnemySpawner::EnemySpawner() = default;
// Defined here, where Enemy is a complete type; the header only forward-declares it.
EnemySpawner::~EnemySpawner() = default;

void EnemySpawner::AddEnemyType(EnemyType type, const GameObject& templateObject, GameObject& enemiesParent,
                                int count) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= pools.size()) return;
    // The callback captures the kind by value and stamps it on the enemy as poolType, which Return
    // reads.
    pools[index] = std::make_unique<ObjectPool<Enemy>>(&enemiesParent, templateObject, count, [type](Enemy& enemy) {
        enemy.poolType = type;
        enemy.EnemyType = type;
        enemy.Bind();
    });
}

ObjectPool<Enemy>* EnemySpawner::Pool(EnemyType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < pools.size() ? pools[index].get() : nullptr;
}

Enemy* EnemySpawner::Spawn(EnemyType type) {
    ObjectPool<Enemy>* pool = Pool(type);
    if (pool == nullptr) return nullptr;
    Enemy* enemy = pool->Get();
    if (enemy != nullptr) enemy->MarkSpawned();
    return enemy;
}

void EnemySpawner::Return(EnemyType type, Enemy* enemy) {
    if (enemy == nullptr) return;
    if (!enemy->IsSpawned()) return;  // already back: a second return would queue it twice
    ObjectPool<Enemy>* pool = Pool(enemy->poolType);
    // The caller's kind is only a fallback, for when the enemy's own kind has no pool.
    if (pool == nullptr) pool = Pool(type);
    enemy->MarkReturned();
    if (pool != nullptr) pool->Return(enemy, false);
}

}  // namespace ok
