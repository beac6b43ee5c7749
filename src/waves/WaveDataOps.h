#pragma once
// The arithmetic of wave entries: finding and blending keyframes, copying, and the totals a
// wave is priced and counted by. Every result is a new value; the balance tree is never written.
#include <cstdint>
#include <optional>
#include <span>

#include "config/records/WaveData.h"
#include "config/records/WaveEnemyData.h"

namespace ok {

class WaveDataOps {
public:
    using WaveData = GameConfig::WaveData;
    using WaveEnemyData = GameConfig::WaveEnemyData;

    // The keyframe at waveNumber, or the blend of the two keyframes around it; none before the
    // first keyframe, past the last one, or when the keyframes leave a gap they do not span.
    [[nodiscard]] static std::optional<WaveData> Interpolate(std::span<const WaveData> waves, int waveNumber);
    // value 0 gives waveStart, exactly 1 gives waveEnd; in between only kinds both share survive.
    [[nodiscard]] static WaveData Interpolate(const WaveData& waveStart, const WaveData& waveEnd, float value);
    [[nodiscard]] static WaveEnemyData Interpolate(const WaveEnemyData& enemy1, const WaveEnemyData& enemy2,
                                                   float value);
    [[nodiscard]] static WaveData Clone(const WaveData& wave) { return wave; }

    // Kills that complete the wave, split pieces and raptors included.
    [[nodiscard]] static int GetTotalCount(const WaveData& wave);
    // Soft currency of every kill at the groups' configured levels, the same in every cycle.
    [[nodiscard]] static uint64_t GetTotalReward(const WaveData& wave);

    // a + (b - a) * t with t clamped to [0, 1].
    [[nodiscard]] static float Lerp(float a, float b, float t);
};

}  // namespace ok
