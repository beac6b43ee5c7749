#pragma once
// A world's configured run of waves: the keyframes and the modifier entries of its wave list,
// answering what configured wave i looks like.
#include <optional>
#include <span>
#include <vector>

#include "config/records/WaveData.h"

namespace ok {

class WaveDataCollection {
public:
    using WaveData = GameConfig::WaveData;

    WaveDataCollection() = default;
    explicit WaveDataCollection(std::span<const WaveData> waveData);

    // The last keyframe's number + 1; 0 for a list without keyframes (which has no waves).
    [[nodiscard]] int GetWavesCount() const;
    [[nodiscard]] const WaveData* FindWaveMod(int waveIndex) const;
    [[nodiscard]] std::optional<WaveData> GetWave(int waveIndex) const;

    [[nodiscard]] const std::vector<WaveData>& Keyframes() const { return waveKeyframes; }
    [[nodiscard]] const std::vector<WaveData>& Mods() const { return waveMods; }

private:
    std::vector<WaveData> waveKeyframes;
    std::vector<WaveData> waveMods;
};

}  // namespace ok
