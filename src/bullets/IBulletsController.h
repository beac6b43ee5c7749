#pragma once
#include "config/Types.h"
#include "engine/Math.h"

namespace ok {

class Bullet;
class Enemy;
class Tower;

// What towers see of the bullets controller.
class IBulletsController {
public:
    virtual ~IBulletsController() = default;
    // Returns null when there is no target or no pool for the bullet's type. range is carried
    // for the callers' sake; bullets do not use it.
    virtual Bullet* SpawnBullet(Enemy* target, Vec2 direction, Vec2 position, float speed,
                                float damage, float range, float splash, BulletType type,
                                Tower* tower) = 0;
    virtual void PlayScaleShockwave(Vec3 position) = 0;
};

}  // namespace ok
