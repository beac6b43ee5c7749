/*
 * Answers the enemies' questions about towers through one table of function pointers that
 * SetTowerLink fills. Until then, or for a null tower, the functions that use the table give a
 * default TowerHit, 0 or false, and a kill credit does nothing. Balance numbers come from the game
 * config instead.
 */
#include "enemies/TowerHit.h"

#include "config/GameConfigManager.h"

namespace ok {
namespace {
const GameConfig::Tower* BalanceTower(TowerType type) {
    const GameConfig::Root* config = GameConfigManager::GameConfig();
    if (config == nullptr) return nullptr;
    const auto index = static_cast<std::size_t>(type);
    return index < config->balance.towers.size() ? &config->balance.towers[index] : nullptr;
}

// A function-local static exists from the first call on, so SetTowerLink works even while other
// files' constants are still being initialised.
TowerLink& Link() {
    static TowerLink link;
    return link;
}

}  // namespace

bool SetTowerLink(const TowerLink& link) {
    Link() = link;
    return true;
}

TowerHit ReadTowerHit(const Tower* tower) {
    if (tower == nullptr || Link().read == nullptr) return {};
    return Link().read(tower);
}

uint32_t TowerSerial(const Tower* tower) {
    return tower != nullptr && Link().serial != nullptr ? Link().serial(tower) : 0;
}

bool TowerStillStands(const Tower* tower, uint32_t serial) {
    return tower != nullptr && Link().stillStands != nullptr && Link().stillStands(tower, serial);
}

void CreditTowerKill(Tower* tower) {
    if (tower != nullptr && Link().creditKill != nullptr) Link().creditKill(tower);
}

// Growth is linear from level 1: damage 10 with damage_scale 2 at level 3 gives 10 + 2 * 2 = 14.
float TowerBalanceDamage(TowerType type, int level) {
    const GameConfig::Tower* entry = BalanceTower(type);
    if (entry == nullptr) return 0.0f;
    return entry->damage + entry->damage_scale * static_cast<float>(level - 1);
}

int TowerHitLimit(const Tower* tower) {
    const TowerHit hit = ReadTowerHit(tower);
    const GameConfig::Tower* entry = BalanceTower(hit.type);
    return entry != nullptr ? entry->hit_limit : 0;
}

}  // namespace ok
