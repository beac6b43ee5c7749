#pragma once
// The behaviour objects of the special kinds. A pooled enemy keeps the object it was given
// last time, and the next spawn of the same kind sets that object up again, so a warm battle
// makes no behaviour objects at all.
#include "enemies/IEnemyLogicFactory.h"

namespace ok {

class EnemyLogicFactory final : public IEnemyLogicFactory {
public:
    static constexpr int AlienSpawnCount = 2;
    static constexpr int AlienSpawnLevel = 50;
    static constexpr int ArmoredAlienSpawnLevel = 100;

    IEnemyLogic* SetUpLogic(Enemy& enemy, EnemiesController& controller) override;
};

}  // namespace ok
