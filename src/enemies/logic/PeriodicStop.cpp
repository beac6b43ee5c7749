#include "enemies/logic/PeriodicStop.h"

#include "enemies/EnemiesController.h"

namespace ok {

PeriodicStop::Change PeriodicStop::Advance(Enemy& enemy, EnemiesController& controller, float dt) const {
    enemy.pauseTimer += dt;
    if (!enemy.paused) {
        if (enemy.pauseTimer > enemy.pausesEveryNumSeconds && enemy.IsAlive()) {
            enemy.paused = true;
            enemy.pauseTimer = 0;
            return Change::Stopped;
        }
        return Change::None;
    }
    if (enemy.pauseTimer > enemy.pausesForDuration) {
        enemy.paused = false;
        enemy.pauseTimer = 0;
        enemy.pausesEveryNumSeconds = controller.RandomRange(nextIntervalMin, nextIntervalMax);
        return Change::Resumed;
    }
    return Change::None;
}

}  // namespace ok
