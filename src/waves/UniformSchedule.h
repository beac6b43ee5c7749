#pragma once
#include "waves/ISpawnSchedule.h"

namespace ok {

// Releases `count` enemies evenly from timeFrom to timeTo. A long step releases every enemy
// whose moment it passed, so fast forward never drops one.
class UniformSchedule final : public ISpawnSchedule {
public:
    UniformSchedule(float timeFrom, float timeTo, int count);

    int Update(float dt) override;
    [[nodiscard]] bool Finished() const override { return spawned >= count; }
    [[nodiscard]] int TotalEnemyCount() const override { return count; }
    [[nodiscard]] int EnemySpawned() const { return spawned; }

private:
    float time;      // until the next release
    float cooldown;  // between two releases
    int count;
    int spawned = 0;
    float duration;
};

}  // namespace ok
