#pragma once
// The per-kind pools of enemy objects, filled when the battle is built.
#include <array>
#include <memory>

#include "config/Types.h"
#include "engine/ObjectPool.h"

namespace ok {

class Enemy;
class GameObject;

class EnemySpawner {
public:
    EnemySpawner();
    ~EnemySpawner();
    EnemySpawner(const EnemySpawner&) = delete;
    EnemySpawner& operator=(const EnemySpawner&) = delete;

    // Makes the kind's pool with count objects under enemiesParent (a second call replaces it).
    void AddEnemyType(EnemyType type, const GameObject& templateObject, GameObject& enemiesParent, int count);
    // An enemy of the kind, activated; none when the kind has no pool.
    Enemy* Spawn(EnemyType type);
    // Back to the pool that made it (type is where the caller thinks it belongs; the enemy
    // knows better, so a piece never lands in a foreign pool).
    void Return(EnemyType type, Enemy* enemy);

    [[nodiscard]] bool HasPool(EnemyType type) const { return Pool(type) != nullptr; }
    [[nodiscard]] ObjectPool<Enemy>* Pool(EnemyType type) const;

private:
    std::array<std::unique_ptr<ObjectPool<Enemy>>, kEnemyTypeCount> pools;
};

}  // namespace ok
