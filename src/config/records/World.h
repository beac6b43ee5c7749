#pragma once
#include <vector>

#include "config/records/Reward.h"
#include "config/records/TowerSpot.h"
#include "config/records/WaveData.h"

namespace ok::GameConfig {

// One world's balance. Its position in the worlds table is its WorldType value.
struct World {
    std::vector<WaveData> waves;  // keyframes ascending from number 0, ending with a keyframe
    std::vector<TowerSpot> tower_spots;
    std::vector<Reward> rewards;
};

}  // namespace ok::GameConfig
