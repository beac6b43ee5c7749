#pragma once
// The little the enemies read of the tower that hit them, kept in one place so the enemy code
// does not depend on the tower classes' layout.
#include <cstdint>

#include "config/Types.h"

namespace ok {

class Tower;

struct TowerHit {
    TowerType type = TowerType::CookieJar;
    int level = 1;
    bool supercharged = false;
    bool present = false;
};

[[nodiscard]] TowerHit ReadTowerHit(const Tower* tower);
// The tower's identity for this battle, and whether a pointer still names that tower (safe on
// a pointer to a tower that is gone).
[[nodiscard]] uint32_t TowerSerial(const Tower* tower);
[[nodiscard]] bool TowerStillStands(const Tower* tower, uint32_t serial);
// One more kill credited to the tower.
void CreditTowerKill(Tower* tower);
// The balance damage of a kind at a level (used for the icing goo, which ticks per second).
[[nodiscard]] float TowerBalanceDamage(TowerType type, int level);
// How many enemies one cone blast of the tower may hit (negative: all).
[[nodiscard]] int TowerHitLimit(const Tower* tower);

}  // namespace ok
