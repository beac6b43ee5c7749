#pragma once
// What one kill pays and how many coins may fly for it.
#include <cstdint>

namespace ok {

struct KillReward {
    uint64_t amount = 0;
    uint64_t ceiling = 0;

    // boostedReward: the enemy's reward at its level after the special-event earnings boost.
    // levelOneReward: the kind's reward at level 1, which caps the coins that fly.
    // The multipliers are the killing tower's KillReward card, the enemy's Reward card and
    // the cupcake multiplier. The product saturates instead of wrapping.
    static KillReward Compute(float boostedReward, float towerMod, float enemyMod, float rewardMultiplier,
                              uint64_t levelOneReward);
};

}  // namespace ok
