#pragma once
#include <cstdint>
#include <string>

#include "config/Types.h"

namespace ok::GameConfig {

// One group of like enemies in a wave. start and end are fractions of the wave's duration.
struct WaveEnemyData {
    std::string type_name;
    EnemyType type = EnemyType::Devil;  // derived
    std::int32_t level = 0;
    std::int32_t count = 0;
    float start = 0;
    float end = 0;
    std::string distribution_type_name;  // ignored: every group spawns evenly spaced
    DistributionType distribution_type = DistributionType::Linear;  // derived, always Linear
};

}  // namespace ok::GameConfig
