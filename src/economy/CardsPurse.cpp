/*
 * Forwards the cards' payments to the managers that hold the balances; rainbow cookies are the
 * hard coins of CoinsManager.
 */
#include "economy/CardsPurse.h"

#include "cards/CardProps.h"
#include "economy/CoinsManager.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"

namespace ok {

CardsPurse& CardsPurse::Shared() {
    static CardsPurse purse;
    return purse;
}

void CardsPurse::AddRainbowCookies(uint64_t amount) { CoinsManager::Get().AddHardCoinsWithoutAnimation(amount); }

void CardsPurse::PayRainbowCookies(uint64_t amount) { CoinsManager::Get().SubHardCoins(amount); }

// False means there is no world manager and nothing was added, so the caller still holds the
// cupcakes.
bool CardsPurse::AddCupcakes(int32_t amount) {
    WorldManager* worlds = CardProps::GetWorldManager();
    if (worlds == nullptr) return false;
    worlds->AddCupcakes(WorldSetup::WorldIndex(), amount);
    return true;
}

}  // namespace ok
