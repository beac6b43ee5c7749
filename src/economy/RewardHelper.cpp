#include "economy/RewardHelper.h"

#include "app/GameSession.h"

#include "economy/PrestigeProps.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"

namespace ok {

void RewardHelper::Init(const WorldManager* worldManager) {
    GameSession::Current().battle.rewardWorldManager = worldManager;
}

float RewardHelper::GetRewardMultiplier() {
    const WorldManager* worldManager = GameSession::Current().battle.rewardWorldManager;
    if (worldManager == nullptr) return 1.0f;
    const int cupcakes = worldManager->GetCupcakesCount(WorldSetup::WorldIndex());
    // A count below zero only comes from a broken save; it must not shrink earnings.
    if (cupcakes <= 0) return 1.0f;
    return 1.0f + PrestigeProps::GetRewardBonusPerCupcake() * static_cast<float>(cupcakes);
}

}  // namespace ok
