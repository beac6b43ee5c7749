#pragma once
// Static lookups over the enemy table of the balance document in force.
#include <cstdint>
#include <span>
#include <string_view>

#include "config/Types.h"
#include "config/records/Enemy.h"
#include "config/records/WaveData.h"

namespace ok {

class EnemyProps {
public:
    // enemies[type]; an all-zero entry when no document is loaded or the table lacks the kind.
    [[nodiscard]] static const GameConfig::Enemy& GetEnemy(EnemyType type);
    [[nodiscard]] static float Speed(EnemyType type) { return GetEnemy(type).speed; }
    [[nodiscard]] static std::string_view Name(EnemyType type) { return GetEnemy(type).name; }
    // health + health_scale × (level − 1).
    [[nodiscard]] static float Health(EnemyType type, int level);
    // reward + reward_scale × (level − 1), truncated; never wraps.
    [[nodiscard]] static uint64_t Reward(EnemyType type, int level);

    // The level of the kind's first group in the latest list entry that has one; 1 if none has.
    [[nodiscard]] static int HighestLevel(EnemyType type, int worldIndex);
    [[nodiscard]] static int HighestLevel(EnemyType type, std::span<const GameConfig::WaveData> worldWaves);
    // 2 to the power waveCycle; stops at the largest float instead of overflowing to infinity.
    [[nodiscard]] static float GetHealthMultiplier(int waveCycle);
    [[nodiscard]] static bool IsInWorld(EnemyType type, int worldIndex);

    [[nodiscard]] static constexpr bool IsBoss(EnemyType type) { return ok::IsBoss(type); }
    [[nodiscard]] static constexpr bool IsMiniBoss(EnemyType type) { return ok::IsMiniBoss(type); }
    // The ordinary kind behind a mini-boss; Devil (with an error in the log) for anything else.
    [[nodiscard]] static EnemyType NonBossEnemyForMiniBossType(EnemyType type);
    // The kind whose cards modify this one: the ordinary kind of a mini-boss, else itself.
    [[nodiscard]] static constexpr EnemyType CardKind(EnemyType type) {
        return ok::IsMiniBoss(type) ? kOrdinaryKinds[static_cast<int>(type) - kFirstMiniBoss] : type;
    }

    // The world's wave list, empty when the world does not exist.
    [[nodiscard]] static std::span<const GameConfig::WaveData> WorldWaves(int worldIndex);

private:
    static constexpr int kFirstMiniBoss = static_cast<int>(EnemyType::Devil_MINIBOSS);
    static constexpr EnemyType kOrdinaryKinds[17] = {
        EnemyType::Devil,       EnemyType::Tank,         EnemyType::Wizard,      EnemyType::Splitting,
        EnemyType::Splitting_L2, EnemyType::Splitting_L3, EnemyType::Speedy,     EnemyType::Hybrid,
        EnemyType::AstroGinger, EnemyType::CookieRobot,  EnemyType::JetpackCookie, EnemyType::ForceField,
        EnemyType::CaveGinger,  EnemyType::Triceratop,   EnemyType::Indiana,     EnemyType::Fossil,
        EnemyType::Raptor,
    };
};

}  // namespace ok
