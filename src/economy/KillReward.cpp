/*
 * Multiplies the reward factors into the amount paid; the coin ceiling is half the level-one
 * reward, so boosts never raise it.
 */
#include "economy/KillReward.h"

#include "economy/SaturatingMath.h"

namespace ok {

KillReward KillReward::Compute(float boostedReward, float towerMod, float enemyMod, float rewardMultiplier,
                               uint64_t levelOneReward) {
    const float amount = boostedReward * towerMod * enemyMod * rewardMultiplier;
    return {SaturatingToU64(amount), SaturatingToU64(static_cast<double>(levelOneReward) * 0.5)};
}

}  // namespace ok
