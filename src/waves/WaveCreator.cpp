/*
 * Maps a wave index onto the configured run and builds a fresh Wave for it. CreateWave splits the
 * index into a cycle and a configured index, fetches that entry and gives each group a uniform
 * schedule. A failure is logged and returned as null, which Waves holds as no current wave.
 */
#include "waves/WaveCreator.h"

#include <string>

#include "core/SaturatingMath.h"
#include "meta/WorldSetup.h"
#include "enemies/EnemyProps.h"
#include "platform/Log.h"
#include "waves/UniformSchedule.h"
#include "waves/WaveDataOps.h"

namespace ok {

// The world index is read here once, so a later world change does not reach this creator.
WaveCreator::WaveCreator(WaveDataCollection waveDataCollection)
    : WaveCreator(std::move(waveDataCollection), EnemyProps::WorldWaves(WorldSetup::WorldIndex())) {}

// waveCount_ reads the member, not the moved-from argument, so waveDataCollection_ must stay
// declared before it.
WaveCreator::WaveCreator(WaveDataCollection waveDataCollection, std::span<const GameConfig::WaveData> worldWaves)
    : waveDataCollection_(std::move(waveDataCollection)), waveCount_(waveDataCollection_.GetWavesCount()) {
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        highestLevel_[static_cast<std::size_t>(i)] = EnemyProps::HighestLevel(static_cast<EnemyType>(i), worldWaves);
    }
}

std::unique_ptr<Wave> WaveCreator::CreateWave(int waveIndex) const {
    if (waveIndex < 0) {
        Log::Error("Wrong waveIndex value: " + std::to_string(waveIndex));
        return nullptr;
    }
    if (waveCount_ <= 0) {
        // A list without keyframes has no run to repeat; report it as the missing wave it is.
        Log::Error("Couldn't get wave for waveIndex: " + std::to_string(waveIndex));
        return nullptr;
    }
    // With 50 configured waves, index 120 is cycle 2, configured index 20.
    const int waveCycle = waveIndex / waveCount_;
    const int configuredIndex = waveIndex - waveCycle * waveCount_;
    const float multiplier = EnemyProps::GetHealthMultiplier(waveCycle);

    const std::optional<GameConfig::WaveData> data = waveDataCollection_.GetWave(configuredIndex);
    if (!data) {
        Log::Error("Couldn't get wave for waveIndex: " + std::to_string(configuredIndex));
        return nullptr;
    }

    // The wave keeps the full index, while its count and reward come from the entry before cycle
    // levels are added.
    auto wave = std::make_unique<Wave>(waveIndex, static_cast<float>(data->duration), WaveDataOps::GetTotalCount(*data),
                                       WaveDataOps::GetTotalReward(*data));
    for (const GameConfig::WaveEnemyData& group : data->enemies) {
        // Levels grow without bound over cycles; keep the sum inside an int.
        const double level = static_cast<double>(group.level) +
                             static_cast<double>(waveCycle) * HighestLevel(group.type);
        // A group at level 3 whose kind adds 5 per cycle comes out at level 13 in cycle 2.
        wave->AddEnemy(group.type, SaturatingToI32(level), multiplier,
                       std::make_unique<UniformSchedule>(group.start, group.end, group.count));
    }
    return wave;
}

}  // namespace ok
