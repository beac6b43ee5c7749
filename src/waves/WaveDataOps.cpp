/*
 * Blends keyframes into the entry for one wave and totals an entry's kills and reward. The span
 * form of Interpolate finds the surrounding pair, the wave form matches their groups by kind, and
 * the group form blends the numbers. Totals saturate instead of wrapping.
 */
#include "waves/WaveDataOps.h"

#include <algorithm>
#include <limits>

#include "core/SaturatingMath.h"
#include "enemies/EnemyProps.h"

namespace ok {

float WaveDataOps::Lerp(float a, float b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

std::optional<WaveDataOps::WaveData> WaveDataOps::Interpolate(std::span<const WaveData> waves, int waveNumber) {
    for (std::size_t i = 0; i < waves.size(); ++i) {
        const WaveData& wave = waves[i];
        if (wave.number == waveNumber) return wave;
        // Only neighbours in the list are compared, so keyframes must be sorted by ascending
        // number.
        if (wave.number < waveNumber && i + 1 < waves.size() && waves[i + 1].number > waveNumber) {
            const WaveData& next = waves[i + 1];
            // Keyframes 10 and 20 give wave 15 a value of 0.5. The divisor is at least 2 here,
            // because waveNumber lies strictly between the two.
            const float value = static_cast<float>(waveNumber - wave.number) / static_cast<float>(next.number - wave.number);
            return Interpolate(wave, next, value);
        }
    }
    return std::nullopt;
}

WaveDataOps::WaveData WaveDataOps::Interpolate(const WaveData& waveStart, const WaveData& waveEnd, float value) {
    // The exact ends return whole copies, including groups the other keyframe lacks.
    if (value == 0.0f) return waveStart;
    if (value == 1.0f) return waveEnd;
    // Only duration and enemies are filled in; the other fields keep WaveData's defaults.
    WaveData wave;
    wave.duration = SaturatingToI32(Lerp(static_cast<float>(waveStart.duration), static_cast<float>(waveEnd.duration), value));
    wave.enemies.reserve(waveStart.enemies.size());
    for (const WaveEnemyData& group : waveStart.enemies) {
        // Takes the first group of the same kind, so two start groups of one kind both blend
        // towards the same end group.
        const auto found = std::find_if(waveEnd.enemies.begin(), waveEnd.enemies.end(),
                                        [&](const WaveEnemyData& other) { return other.type == group.type; });
        if (found != waveEnd.enemies.end()) wave.enemies.push_back(Interpolate(group, *found, value));
    }
    return wave;
}

WaveDataOps::WaveEnemyData WaveDataOps::Interpolate(const WaveEnemyData& enemy1, const WaveEnemyData& enemy2,
                                                    float value) {
    WaveEnemyData group;
    // Names, kind and distribution cannot be blended, so they come from the start group.
    group.type_name = enemy1.type_name;
    group.type = enemy1.type;
    group.distribution_type_name = enemy1.distribution_type_name;
    group.distribution_type = enemy1.distribution_type;
    group.level = SaturatingToI32(Lerp(static_cast<float>(enemy1.level), static_cast<float>(enemy2.level), value));
    // Counts of 10 and 20 at value 0.5 give 15.
    group.count = SaturatingToI32(Lerp(static_cast<float>(enemy1.count), static_cast<float>(enemy2.count), value));
    group.start = Lerp(enemy1.start, enemy2.start, value);
    group.end = Lerp(enemy1.end, enemy2.end, value);
    return group;
}

int WaveDataOps::GetTotalCount(const WaveData& wave) {
    // Summed in 64 bits so the factors cannot overflow before the final clamp. Three Splitting and
    // two Fossil count 21 + 4 = 25.
    int64_t total = 0;
    for (const WaveEnemyData& group : wave.enemies) {
        int64_t factor = 1;
        switch (group.type) {
            case EnemyType::Splitting:
            case EnemyType::Splitting_MINIBOSS: factor = 7; break;  // one whole, two halves, four quarters
            case EnemyType::Fossil:
            case EnemyType::Fossil_MINIBOSS: factor = 2; break;  // the fossil and the raptor inside
            default: break;
        }
        total += static_cast<int64_t>(std::max(group.count, 0)) * factor;
    }
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

uint64_t WaveDataOps::GetTotalReward(const WaveData& wave) {
    uint64_t total = 0;
    for (const WaveEnemyData& group : wave.enemies) {
        // A negative count must become 0 before the cast, or it would turn into a huge unsigned
        // number.
        const uint64_t count = static_cast<uint64_t>(std::max(group.count, 0));
        const auto reward = [&](EnemyType type) { return SaturatingMul(count, EnemyProps::Reward(type, group.level)); };
        uint64_t add = 0;
        switch (group.type) {
            // Only the four last pieces are priced: 3 enemies pay 12 Splitting_L3 rewards, and the
            // whole and halves add nothing.
            case EnemyType::Splitting: add = SaturatingMul(4, reward(EnemyType::Splitting_L3)); break;
            case EnemyType::Splitting_MINIBOSS: add = SaturatingMul(4, reward(EnemyType::Splitting_L3_MINIBOSS)); break;
            // The raptor is priced at the fossil group's level.
            case EnemyType::Fossil: add = SaturatingAdd(reward(EnemyType::Raptor), reward(EnemyType::Fossil)); break;
            case EnemyType::Fossil_MINIBOSS:
                add = SaturatingAdd(reward(EnemyType::Raptor_MINIBOSS), reward(EnemyType::Fossil_MINIBOSS));
                break;
            default: add = reward(group.type); break;
        }
        total = SaturatingAdd(total, add);
    }
    return total;
}

}  // namespace ok
