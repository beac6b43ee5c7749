#pragma once
// The lifetime counters kept across all worlds.
#include <cstdint>

namespace ok {

enum class StatType : int32_t {
    WavesCompleted = 0,
    EnemiesKilled = 1,
    TowersUpgraded = 2,
    SuperchargesUsed = 3,
    HighestTowerLevel = 4,
    HighestWave = 5,
    ChestsOpened = 6,
    AdsWatched = 7,
    Prestiges = 8,
    Drones = 9,
};

inline constexpr int kStatTypeCount = 10;

}  // namespace ok
