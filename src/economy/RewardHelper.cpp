#include "economy/RewardHelper.h"

#include "core/SessionValue.h"

#include "meta/PrestigeProps.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"

namespace ok {

const WorldManager*& RewardHelper::worldManager() {
    static SessionValue<const WorldManager*> value{nullptr};
    return *value;
}

void RewardHelper::Init(const WorldManager* manager) { worldManager() = manager; }

float RewardHelper::GetRewardMultiplier() {
    const WorldManager* manager = worldManager();
    if (manager == nullptr) return 1.0f;
    const int cupcakes = manager->GetCupcakesCount(WorldSetup::WorldIndex());
    // A count below zero only comes from a broken save; it must not shrink earnings.
    if (cupcakes <= 0) return 1.0f;
    return 1.0f + PrestigeProps::GetRewardBonusPerCupcake() * static_cast<float>(cupcakes);
}

}  // namespace ok
