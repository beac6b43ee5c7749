#pragma once

namespace ok {

class IEnemiesController;

// What the battle steps each simulation step to bring enemies onto the path.
class ISpawningStrategy {
public:
    virtual ~ISpawningStrategy() = default;
    virtual void Update(float dt, IEnemiesController& enemiesController) = 0;
};

}  // namespace ok
