#pragma once

namespace ok {

// When the enemies of one group come out. Time is measured in fractions of the wave's duration.
class ISpawnSchedule {
public:
    virtual ~ISpawnSchedule() = default;
    // How many enemies to release after dt more of the wave has passed.
    virtual int Update(float dt) = 0;
    [[nodiscard]] virtual bool Finished() const = 0;
    [[nodiscard]] virtual int TotalEnemyCount() const = 0;
};

}  // namespace ok
