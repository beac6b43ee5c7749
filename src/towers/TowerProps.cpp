/*
 * Computes a tower's playing numbers from its balance entry, its level and the world card
 * modifiers. Nothing is cached: each call reads the config and the cards again, so a change in
 * either shows at the next call. GetTower is the base of the balance lookups and falls back to a
 * zeroed entry, which lets the formulas run without a loaded document.
 */
#include "towers/TowerProps.h"

#include "cards/CardsManager.h"
#include "cards/WorldCardType.h"
#include "config/GameConfigManager.h"
#include "economy/Resources.h"
#include "core/SaturatingMath.h"
#include "meta/WorldSetup.h"
#include "towers/Tower.h"
#include "towers/TowerSpot.h"

namespace ok {

const GameConfig::Tower& TowerProps::GetTower(TowerType type) {
    // Static, so the returned reference stays valid after the call.
    static const GameConfig::Tower kNone{};
    const GameConfig::Root* config = GameConfigManager::GameConfig();
    if (config == nullptr) return kNone;
    const auto index = static_cast<std::size_t>(type);
    const auto& towers = config->balance.towers;
    return index < towers.size() ? towers[index] : kNone;
}

float TowerProps::Damage(TowerType type, int level) {
    const GameConfig::Tower& t = GetTower(type);
    // Level 1 is the base: with damage 10 and damage_scale 4, level 3 gives 10 + 4 × 2 = 18.
    return t.damage + t.damage_scale * static_cast<float>(level - 1);
}

float TowerProps::Reload(TowerType type, int /*level*/) {
    return GetTower(type).reload * CardsManager::Get().GetWorldMod(WorldSetup::World(), WorldPropertyType::Shootout);
}

float TowerProps::DPS(TowerType type, int level) {
    const float reload = Reload(type, level);
    return reload != 0.0f ? Damage(type, level) / reload : 0.0f;
}

float TowerProps::Range(const Tower& tower) { return Range(tower.TowerType); }
float TowerProps::Duration(const Tower& tower) { return GetTower(tower.TowerType).duration; }
int32_t TowerProps::HitLimit(const Tower& tower) { return GetTower(tower.TowerType).hit_limit; }

int32_t TowerProps::UpgradePrice(const Tower& tower) {
    const GameConfig::Tower& t = GetTower(tower.TowerType);
    const WorldType world = WorldSetup::World();
    CardsManager& cards = CardsManager::Get();
    int32_t freeLevels = 0;
    // The modifier counts as free levels only when the player holds the card; without one
    // freeLevels stays 0.
    if (cards.GetCardCount(WorldCardType(world, WorldPropertyType::NestEgg)) > 0) {
        freeLevels = SaturatingToI32(cards.GetWorldMod(world, WorldPropertyType::NestEgg));
    }
    if (tower.Level < freeLevels) return 0;
    // The first paid level costs the plain price. With price 100, price_scale 50 and 1 free level,
    // a tower at level 0 pays 0, at level 1 pays 100 and at level 3 pays 200.
    const float levels = static_cast<float>(tower.Level) - static_cast<float>(freeLevels);
    return SaturatingToI32(static_cast<float>(t.price) + t.price_scale * levels);
}

uint64_t TowerProps::SellPrice(const Tower& tower, int numTowersPlaced) {
    const uint64_t soft = Resources::Get().Soft;
    // The sum saturates, so passing this test proves soft ≤ 50 and the subtraction cannot wrap.
    // With 10 cookies and a cost of 30 the sale gives 40; with 30 cookies and a cost of 40 it
    // gives the plain 40.
    if (numTowersPlaced < 2 && SaturatingAdd(soft, tower.TotalCost) <= kSellFloor) return kSellFloor - soft;
    return tower.TotalCost;
}

int32_t TowerProps::GetTowerSpotUnlockWave(int worldIndex, int towerSpotId) {
    return TowerSpot::GetTowerSpotUnlockWave(worldIndex, towerSpotId);
}

}  // namespace ok
