#pragma once

namespace ok {

class Enemy;
class EnemiesController;
class IEnemyLogic;

// Attaches the special behaviour of an enemy's kind at spawn. A pooled enemy keeps the
// behaviour object it was given last time (Enemy::logicSlot), so the factory may re-initialise
// that object instead of allocating a new one. Returns none for kinds that only walk.
class IEnemyLogicFactory {
public:
    virtual ~IEnemyLogicFactory() = default;
    virtual IEnemyLogic* SetUpLogic(Enemy& enemy, EnemiesController& controller) = 0;
};

}  // namespace ok
