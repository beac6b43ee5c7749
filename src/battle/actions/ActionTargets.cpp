/*
 * Turns the plain numbers carried by an action into a spot, a tower or a kind. A battle not yet
 * initialized, a negative id or an empty spot gives null, so callers must test the result.
 */
#include "battle/actions/ActionTargets.h"

#include "battle/Battle.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"

namespace ok {

TowerSpot* SpotOf(const Battle& battle, int spotId) {
    const TowerSpotManager* spots = battle.Initialized() ? battle.GetTowerSpotManager() : nullptr;
    return spots != nullptr && spotId >= 0 ? spots->GetTowerSpotById(spotId) : nullptr;
}

Tower* TowerOn(const Battle& battle, int spotId) {
    const TowerSpot* spot = SpotOf(battle, spotId);
    return spot != nullptr ? spot->GetTower() : nullptr;
}

std::optional<TowerType> BuildableKind(int kind) {
    // Tested before the cast, so only numbers below kTowerTypeCount become a TowerType.
    if (kind < 0 || kind >= kTowerTypeCount) return std::nullopt;
    const auto type = static_cast<TowerType>(kind);
    if (type == TowerType::FastForward_Deprecated) return std::nullopt;
    return type;
}

}  // namespace ok
