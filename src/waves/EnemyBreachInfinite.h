#pragma once
#include "waves/ISpawningStrategy.h"

namespace ok {

// A strategy that never spawns: for scenes that show the path without a battle.
class EnemyBreachInfinite final : public ISpawningStrategy {
public:
    void Update(float, IEnemiesController&) override {}
};

}  // namespace ok
