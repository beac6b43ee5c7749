#pragma once
// Balance look-ups about worlds.
#include <vector>

#include "config/GameConfig.h"

namespace ok {

class WorldProps {
public:
    // The world's ribbon rewards in document order; cached per world for the app run.
    static const std::vector<GameConfig::Reward>& GetRibbons(int world);
    // Configured waves of the current world: the last wave entry's number + 1 (at least 1).
    static int WaveCount();
    static int WaveCount(int world);
    static int WorldCycle(int waveIndex);
    static void GetWaveBoundsInWorldCycle(int waveIndex, int& first, int& last);
    // Drops the ribbon cache (a new balance document was loaded).
    static void ClearCache();
};

}  // namespace ok
