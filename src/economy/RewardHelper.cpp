#include "economy/RewardHelper.h"

#include "economy/PrestigeProps.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"

namespace ok {

float RewardHelper::GetRewardMultiplier() {
    if (worldManager_ == nullptr) return 1.0f;
    const int cupcakes = worldManager_->GetCupcakesCount(WorldSetup::WorldIndex());
    // A count below zero only comes from a broken save; it must not shrink earnings.
    if (cupcakes <= 0) return 1.0f;
    return 1.0f + PrestigeProps::GetRewardBonusPerCupcake() * static_cast<float>(cupcakes);
}

}  // namespace ok
