/*
 * Turns the enemy's pauseTimer and paused flag into stop and resume changes, and leaves it to the
 * caller to act on the returned Change, such as by playing a clip.
 */
#include "enemies/logic/PeriodicStop.h"

#include "enemies/EnemiesController.h"
#include "enemies/logic/StepOvershoot.h"

namespace ok {

PeriodicStop::Change PeriodicStop::Advance(Enemy& enemy, EnemiesController& controller, float dt) const {
    enemy.pauseTimer += dt;
    if (!enemy.paused) {
        if (enemy.pauseTimer > enemy.pausesEveryNumSeconds && enemy.IsAlive()) {
            enemy.paused = true;
            // The overrun counts towards the stop: a timer at 3.02 against an interval of 3, with
            // dt 0.05, starts the stop at 0.02.
            enemy.pauseTimer = StepOvershoot(enemy.pauseTimer - enemy.pausesEveryNumSeconds, dt);
            return Change::Stopped;
        }
        return Change::None;
    }
    if (enemy.pauseTimer > enemy.pausesForDuration) {
        enemy.paused = false;
        enemy.pauseTimer = StepOvershoot(enemy.pauseTimer - enemy.pausesForDuration, dt);
        enemy.pausesEveryNumSeconds = controller.RandomRange(nextIntervalMin, nextIntervalMax);
        return Change::Resumed;
    }
    return Change::None;
}

}  // namespace ok
