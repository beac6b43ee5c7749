/*
 * Turns one kill into its pay and its coin ceiling. ForKill gathers the balance reward, the
 * session's boost and the multiplier, then hands plain numbers to Compute, which does the
 * arithmetic and reads no shared state.
 */
#include "enemies/KillReward.h"

#include "core/SessionValue.h"

#include "economy/RewardHelper.h"
#include "core/SaturatingMath.h"
#include "enemies/EnemyProps.h"

namespace ok {

KillReward::EarningsBoost& KillReward::earningsBoost() {
    static SessionValue<EarningsBoost> value{nullptr};
    return *value;
}

KillReward KillReward::ForKill(EnemyType kind, int level, float towerMod, float enemyMod) {
    const uint64_t base = EnemyProps::Reward(kind, level);
    const EarningsBoost boost = earningsBoost();
    const double reward = boost != nullptr ? boost(base) : static_cast<double>(base);
    return Compute(reward, towerMod, enemyMod, RewardHelper::GetRewardMultiplier(), EnemyProps::Reward(kind, 1));
}

KillReward KillReward::Compute(double boostedReward, float towerMod, float enemyMod, float rewardMultiplier,
                               uint64_t levelOneReward) {
    constexpr double kNudge = 1.0 + 1e-6;
    const double amount = boostedReward * towerMod * enemyMod * rewardMultiplier;
    // The ceiling is half the level-1 reward with the fraction dropped: a reward of 5 gives 2.5,
    // so 2.
    return {SaturatingToU64(amount * kNudge), SaturatingToU64(static_cast<double>(levelOneReward) * 0.5)};
}

}  // namespace ok
