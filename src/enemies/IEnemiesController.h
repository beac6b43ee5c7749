#pragma once
#include "config/Types.h"

namespace ok {

class Enemy;

// How the spawning strategy and special behaviours bring enemies onto the path.
class IEnemiesController {
public:
    virtual ~IEnemiesController() = default;
    // useSpawnScale: the enemy grows in and ignores hits meanwhile. spawnImmediately: it is
    // stepped from this step on instead of waiting for the next one.
    virtual Enemy* SpawnEnemy(EnemyType type, int level, float healtMultiplier, bool useSpawnScale,
                              bool spawnImmediately) = 0;
};

}  // namespace ok
