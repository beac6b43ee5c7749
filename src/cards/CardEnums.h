#pragma once
// What a card can name. Every value is part of the "data2" document and of the balance
// document's card table, so the numbers never change.
#include <cstdint>

#include "config/records/Card.h"

namespace ok {

// The balance table's card category is the one definition; cards name it by its own name.
using CardCategory = GameConfig::Card::Category;
inline constexpr int kCardCategoryCount = 4;

// The tower properties a tower card modifies.
enum class TowerPropertyType : int32_t { Range = 0, UpgradeCost = 1, KillReward = 2 };

// The enemy properties an enemy card modifies.
enum class EnemyPropertyType : int32_t { Health = 0, Speed = 1, Reward = 2 };

enum class WorldPropertyType : int32_t {
    Shootout = 0,
    Supertime = 1,
    Heavyweight = 2,
    Primetime = 3,
    Vacation = 4,
    Shortorder = 5,
    Supersonic = 6,
    Survivor = 7,
    NestEgg = 8,
    Lockbox = 9,
    Smackdown = 10,
    TossUp = 11,
};
inline constexpr int kWorldPropertyCount = 12;

// The currencies that can come as cards.
enum class CurrencyType : int32_t { HardCurrency = 0, Cupcakes = 1, Puzzle = 2 };

// The tower kind a puzzle piece belongs to; same numbers as TowerType, and the retired kind 6
// has no pieces.
enum class CurrencyPropertyType : int32_t {
    CookieJar = 0,
    Catapult = 1,
    RollingPinLauncher = 2,
    Mixer = 3,
    IcingGun = 4,
    SteamBlaster = 5,
    Scale = 7,
    Toaster = 8,
    DonutLauncher = 9,
    Cake = 10,
    Gatling = 11,
    Maple = 12,
};

}  // namespace ok
