#include "economy/RewardHelper.h"

namespace ok {

float RewardHelper::GetRewardMultiplier() {
    if (worldManager_ == nullptr) return 1.0f;
    const int world = worldManager_->CurrentWorldIndex();
    return 1.0f + RewardBonusPerCupcake * static_cast<float>(worldManager_->GetCupcakesCount(world));
}

}  // namespace ok
