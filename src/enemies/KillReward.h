#pragma once
// What one kill pays and how many coins may fly for it.
#include <cstdint>

#include "config/Types.h"

namespace ok {

struct KillReward {
    // Timing of the kill's fly-in.
    static constexpr float TimeScale = 0.625f;
    static constexpr float SpreadScale = 1.0f;

    uint64_t amount = 0;
    uint64_t ceiling = 0;

    // The special-event earnings boost, held by the game session; none leaves rewards unchanged.
    // It gets the exact reward, so rewards beyond a float's 24 bits pass unrounded when no event
    // changes them.
    using EarningsBoost = double (*)(uint64_t reward);
    static EarningsBoost& earningsBoost();

    // A kill of `kind` at `level`: the reward at that level after the earnings boost, times the
    // killing tower's KillReward card (towerMod, 1 without a tower), the enemy's Reward card
    // (enemyMod) and the cupcake multiplier; the kind's level-1 reward caps the coins that fly.
    static KillReward ForKill(EnemyType kind, int level, float towerMod, float enemyMod);

    // The arithmetic alone. The product saturates instead of wrapping, and is truncated only
    // after a relative nudge of 1e-6 so that card values such as 1.3 (stored as 1.2999999523)
    // pay 13 on 10 and not 12.
    static KillReward Compute(double boostedReward, float towerMod, float enemyMod, float rewardMultiplier,
                              uint64_t levelOneReward);
};

}  // namespace ok
