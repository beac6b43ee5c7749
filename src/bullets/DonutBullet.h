#pragma once
// The donut's own flight: it homes on its target, and on each arrival it hits and bounces on
// to the best enemy it has not hit yet within its tower's range of where it is now, until it
// has used its hit limit or finds nobody. Before it flies to a target or pays for it, the target
// must still be alive and on the path: one that vanished or died on the way counts as no
// arrival, and the donut looks for the next one from where it is.
#include "bullets/IBulletLogic.h"

namespace ok {

class Bullet;
class EnemiesController;
class ITowersController;

class DonutBullet : public IBulletLogic {
public:
    explicit DonutBullet(Bullet& bullet) : bullet_(&bullet) {}

    void Start(EnemiesController& enemiesController, ITowersController* towersController) {
        enemiesController_ = &enemiesController;
        towersController_ = towersController;
    }
    void Update(float deltaTime) override;

private:
    // The next target, or false (and the donut is done).
    bool Retarget();

    Bullet* bullet_;
    EnemiesController* enemiesController_ = nullptr;
    ITowersController* towersController_ = nullptr;
};

}  // namespace ok
