/*
 * Numbers the kinds of tower, enemy, bullet, item, chest and world that the balance records refer
 * to, with table sizes as plain int constants beside some of them. Balance takes its tower, enemy
 * and world counts from here, and the two boss tests at the end work on the enemy numbers
 * directly.
 */
#pragma once
// The game's shared enumerations. Each value is also the position of its entry in the
// balance document's tables, so the numbers are part of the file format: never renumber.
#include <cstdint>

namespace ok {

enum class TowerType : int32_t {
    CookieJar = 0,
    Catapult = 1,
    RollingPinLauncher = 2,
    Mixer = 3,
    IcingGun = 4,
    SteamBlaster = 5,
    FastForward_Deprecated = 6,
    Scale = 7,
    Toaster = 8,
    DonutLauncher = 9,
    Cake = 10,
    Gatling = 11,
    Maple = 12,
};
// One more than the last value (Maple is 12). Nothing ties it to the enum, so a tower appended at
// the end needs this raised as well.
inline constexpr int kTowerTypeCount = 13;

enum class EnemyType : int32_t {
    Devil = 0,
    Tank = 1,
    Wizard = 2,
    Splitting = 3,
    Splitting_L2 = 4,
    Splitting_L3 = 5,
    Speedy = 6,
    Hybrid = 7,
    Boss0Naked = 8,
    Boss0Armor = 9,
    AstroGinger = 10,
    CookieRobot = 11,
    JetpackCookie = 12,
    ForceField = 13,
    BossAlien = 14,
    BossAlienArmored = 15,
    CaveGinger = 16,
    Triceratop = 17,
    Indiana = 18,
    Fossil = 19,
    Raptor = 20,
    BossTrex = 21,
    // The minibosses repeat the ordinary kinds in order with the bosses left out, so no fixed
    // offset links the two: Devil goes from 0 to 22, AstroGinger from 10 to 30, CaveGinger from 16
    // to 34.
    Devil_MINIBOSS = 22,
    Tank_MINIBOSS = 23,
    Wizard_MINIBOSS = 24,
    Splitting_MINIBOSS = 25,
    Splitting_L2_MINIBOSS = 26,
    Splitting_L3_MINIBOSS = 27,
    Speedy_MINIBOSS = 28,
    Hybrid_MINIBOSS = 29,
    AstroGinger_MINIBOSS = 30,
    CookieRobot_MINIBOSS = 31,
    JetpackCookie_MINIBOSS = 32,
    ForceField_MINIBOSS = 33,
    CaveGinger_MINIBOSS = 34,
    Triceratop_MINIBOSS = 35,
    Indiana_MINIBOSS = 36,
    Fossil_MINIBOSS = 37,
    Raptor_MINIBOSS = 38,
};
inline constexpr int kEnemyTypeCount = 39;

enum class TowerTargetMode : int32_t { Weak = 0, First = 1, Last = 2, Strong = 3, All = 4 };

enum class BulletType : int32_t {
    Cookie = 0,
    IceCream = 1,
    RollingPin = 2,
    RadioactiveGoo = 3,
    Toast = 4,
    RubberDuck = 5,
    FryingPan = 6,
    FlourSack = 7,
    Pan01 = 8,
    Pot00 = 9,
    Pot01 = 10,
    Sink = 11,
    Meteor00 = 12,
    Meteor01 = 13,
    Donut = 14,
    Gatling = 15,
    Maple = 16,
};
inline constexpr int kBulletTypeCount = 17;

// The item type decides how a reward's sub_type is read: as a TowerType for Tower, as a ChestType
// for Chest.
enum class ItemType : int32_t {
    Tower = 0,
    Chest = 1,
    WorldKey = 2,
    TowerSpot = 3,
    HardCurrency = 4,
    AttackButton = 5,
    SoftCurrency = 6,
    WorldRibbon = 7,
    Cupcakes = 8,
    Puzzle = 9,
};

enum class ChestType : int32_t { Small = 0, Medium = 1, Large = 2 };

enum class WorldType : int32_t { World1 = 0, World2 = 1, World3 = 2 };
inline constexpr int kWorldCount = 3;

enum class DistributionType : int32_t { Linear = 0 };

// The boss numbers are scattered (8, 9, 14, 15 and 21), so each is named. Minibosses give false
// here.
inline constexpr bool IsBoss(EnemyType t) {
    return t == EnemyType::Boss0Naked || t == EnemyType::Boss0Armor || t == EnemyType::BossAlien ||
           t == EnemyType::BossAlienArmored || t == EnemyType::BossTrex;
}
// Relies on the minibosses filling 22 to 38 without a gap; a miniboss appended at 39 would give
// false until the upper bound moves.
inline constexpr bool IsMiniBoss(EnemyType t) { return static_cast<int>(t) >= 22 && static_cast<int>(t) <= 38; }

}  // namespace ok
