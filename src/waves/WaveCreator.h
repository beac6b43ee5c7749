#pragma once
// Turns any zero-based wave index into a runnable Wave. Indices past the configured run repeat
// it in cycles: each cycle doubles enemy health and raises every group's level by the level its
// kind has in the latest list entry that names it.
#include <array>
#include <memory>
#include <span>

#include "config/Types.h"
#include "config/records/WaveData.h"
#include "waves/Wave.h"
#include "waves/WaveDataCollection.h"

namespace ok {

class WaveCreator {
public:
    // The cycle levels come from the selected world's whole list in the balance document.
    explicit WaveCreator(WaveDataCollection waveDataCollection);
    // worldWaves: the world's whole list (keyframes and modifiers), read for the cycle levels.
    WaveCreator(WaveDataCollection waveDataCollection, std::span<const GameConfig::WaveData> worldWaves);

    [[nodiscard]] std::unique_ptr<Wave> CreateWave(int waveIndex) const;
    [[nodiscard]] int WaveCount() const { return waveCount_; }
    [[nodiscard]] const WaveDataCollection& Collection() const { return waveDataCollection_; }

private:
    [[nodiscard]] int HighestLevel(EnemyType type) const {
        const auto index = static_cast<std::size_t>(type);
        return index < highestLevel_.size() ? highestLevel_[index] : 1;
    }

    WaveDataCollection waveDataCollection_;
    // Level each cycle adds, per kind; read once so no balance tree is held across a reload.
    std::array<int, kEnemyTypeCount> highestLevel_{};
    int waveCount_;
};

}  // namespace ok
