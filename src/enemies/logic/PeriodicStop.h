#pragma once
// The stop-and-go rhythm the ground bosses share: walk for pausesEveryNumSeconds, stand for
// pausesForDuration, then walk again for a freshly drawn interval. The enemy's own timers carry
// the state, so the controller's spawn set-up (first interval, stop length) applies unchanged.
#include "enemies/Enemy.h"

namespace ok {

class EnemiesController;

struct PeriodicStop {
    float nextIntervalMin = 0;
    float nextIntervalMax = 0;

    enum class Change { None, Stopped, Resumed };

    // Advances the timers by dt; tells the caller when a stop began or ended. A dead enemy's
    // timers still run (its body stays two seconds), but it never starts a new stop.
    Change Advance(Enemy& enemy, EnemiesController& controller, float dt) const;
};

}  // namespace ok
