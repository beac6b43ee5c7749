#pragma once
// Turns any zero-based wave index into a runnable Wave. Indices past the configured run repeat
// it in cycles: each cycle doubles enemy health and raises every group's level by the level its
// kind has in the latest list entry that names it.
#include <memory>
#include <span>

#include "config/Types.h"
#include "config/records/WaveData.h"
#include "waves/Wave.h"
#include "waves/WaveDataCollection.h"

namespace ok {

class WaveCreator {
public:
    // worldWaves: the world's whole list (keyframes and modifiers), read for the cycle levels.
    WaveCreator(WaveDataCollection waveDataCollection, std::span<const GameConfig::WaveData> worldWaves);

    [[nodiscard]] std::unique_ptr<Wave> CreateWave(int waveIndex) const;
    [[nodiscard]] int WaveCount() const { return waveCount_; }
    [[nodiscard]] const WaveDataCollection& Collection() const { return waveDataCollection_; }

private:
    WaveDataCollection waveDataCollection_;
    std::span<const GameConfig::WaveData> worldWaves_;
    int waveCount_;
};

}  // namespace ok
