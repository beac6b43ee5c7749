#include "enemies/TowerHit.h"

#include "config/GameConfigManager.h"

#if __has_include("towers/Tower.h")
#include "towers/Tower.h"
#define OK_HAVE_TOWER 1
#else
#define OK_HAVE_TOWER 0
#endif

namespace ok {
namespace {
const GameConfig::Tower* BalanceTower(TowerType type) {
    const GameConfig::Root* config = GameConfigManager::GameConfig();
    if (config == nullptr) return nullptr;
    const auto index = static_cast<std::size_t>(type);
    return index < config->balance.towers.size() ? &config->balance.towers[index] : nullptr;
}
}  // namespace

TowerHit ReadTowerHit(const Tower* tower) {
    TowerHit hit;
#if OK_HAVE_TOWER
    if (tower == nullptr) return hit;
    hit.type = tower->TowerType;
    hit.level = tower->Level;
    hit.supercharged = tower->ChargeTime > 0.0f;
    hit.present = true;
#else
    (void)tower;
#endif
    return hit;
}

uint32_t TowerSerial(const Tower* tower) {
#if OK_HAVE_TOWER
    return tower != nullptr ? tower->towerSerial : 0;
#else
    (void)tower;
    return 0;
#endif
}

bool TowerStillStands(const Tower* tower, uint32_t serial) {
#if OK_HAVE_TOWER
    return tower != nullptr && Tower::IsLive(tower, serial);
#else
    (void)tower;
    (void)serial;
    return false;
#endif
}

void CreditTowerKill(Tower* tower) {
#if OK_HAVE_TOWER
    if (tower != nullptr) ++tower->KillCount;
#else
    (void)tower;
#endif
}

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
