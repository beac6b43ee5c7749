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

// How the enemies read a tower, given by the towers (which sit above the enemies) as soon as
// they are part of the program. Without towers there is no tower to read: every answer is
// "no tower".
struct TowerLink {
    TowerHit (*read)(const Tower* tower) = nullptr;
    uint32_t (*serial)(const Tower* tower) = nullptr;
    bool (*stillStands)(const Tower* tower, uint32_t serial) = nullptr;
    void (*creditKill)(Tower* tower) = nullptr;
};
// Returns true, so that it can initialise a constant of the towers' code.
bool SetTowerLink(const TowerLink& link);

}  // namespace ok
