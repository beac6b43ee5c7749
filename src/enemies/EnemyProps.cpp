/*
 * Answers questions about enemy stats and world waves from the currently loaded balance document.
 * GetEnemy and WorldWaves do the guarded access, and the other lookups build on them, so a missing
 * document or a bad index yields zero stats or an empty wave list instead of a failure.
 */
#include "enemies/EnemyProps.h"

#include <cfloat>
#include <cmath>

#include "config/GameConfigManager.h"
#include "core/SaturatingMath.h"
#include "platform/Log.h"

namespace ok {

const GameConfig::Enemy& EnemyProps::GetEnemy(EnemyType type) {
    // Static, so the returned reference outlives the call.
    static const GameConfig::Enemy kMissing{};
    const GameConfig::Root* config = GameConfigManager::GameConfig();
    if (config == nullptr) return kMissing;
    const auto& enemies = config->balance.enemies;
    // A negative value turns into a huge index here and fails the bounds check below.
    const auto index = static_cast<std::size_t>(type);
    return index < enemies.size() ? enemies[index] : kMissing;
}

float EnemyProps::Health(EnemyType type, int level) {
    const GameConfig::Enemy& enemy = GetEnemy(type);
    // Level 1 gives the base health; with health 100 and scale 20, level 3 gives 140.
    return enemy.health + enemy.health_scale * static_cast<float>(level - 1);
}

uint64_t EnemyProps::Reward(EnemyType type, int level) {
    const GameConfig::Enemy& enemy = GetEnemy(type);
    // The sum is formed in float, and only the result is widened for the saturating conversion.
    return SaturatingToU64(static_cast<double>(static_cast<float>(enemy.reward) +
                                               enemy.reward_scale * static_cast<float>(level - 1)));
}

std::span<const GameConfig::WaveData> EnemyProps::WorldWaves(int worldIndex) {
    const GameConfig::Root* config = GameConfigManager::GameConfig();
    if (config == nullptr || worldIndex < 0) return {};
    const auto& worlds = config->balance.worlds;
    const auto index = static_cast<std::size_t>(worldIndex);
    // A view into the document, not a copy, so it must not outlive that document.
    return index < worlds.size() ? std::span<const GameConfig::WaveData>(worlds[index].waves)
                                 : std::span<const GameConfig::WaveData>{};
}

int EnemyProps::HighestLevel(EnemyType type, int worldIndex) { return HighestLevel(type, WorldWaves(worldIndex)); }

int EnemyProps::HighestLevel(EnemyType type, std::span<const GameConfig::WaveData> worldWaves) {
    // Walks from the last entry back and stops at the first match. It compares no levels: if the
    // last entry with the kind has it at level 4 and an earlier one at 6, the result is 4.
    for (auto entry = worldWaves.rbegin(); entry != worldWaves.rend(); ++entry) {
        for (const GameConfig::WaveEnemyData& group : entry->enemies) {
            if (group.type == type) return group.level;
        }
    }
    return 1;
}

float EnemyProps::GetHealthMultiplier(int waveCycle) {
    if (waveCycle <= 0) return 1.0f;
    // Past cycle 127 the power no longer fits a float; health is clamped later anyway.
    if (waveCycle >= 128) return FLT_MAX;
    // Scales by the exponent, so the result is exact: cycle 3 gives 8.
    return std::ldexp(1.0f, waveCycle);
}

bool EnemyProps::IsInWorld(EnemyType type, int worldIndex) {
    for (const GameConfig::WaveData& entry : WorldWaves(worldIndex)) {
        for (const GameConfig::WaveEnemyData& group : entry.enemies) {
            if (group.type == type) return true;
        }
    }
    return false;
}

EnemyType EnemyProps::NonBossEnemyForMiniBossType(EnemyType type) {
    if (!IsMiniBoss(type)) {
        Log::Error("****NO NON-BOSS ENEMY DEFINED FOR MINI BOSS TYPE!! ****");
        return EnemyType::Devil;
    }
    // The check above guarantees a mini-boss, so CardKind looks up its ordinary kind.
    return CardKind(type);
}

}  // namespace ok
