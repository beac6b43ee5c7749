#pragma once
// The type names as the content spells them, written out here rather than taken from the game's
// tables so that a slip on either side shows.
#include <array>
#include <string_view>

namespace ok::test {

// Template names (the enumeration names), in TowerType / EnemyType / BulletType order.
inline constexpr std::array<std::string_view, 13> kTowerTemplateNames{
    "CookieJar", "Catapult", "RollingPinLauncher", "Mixer", "IcingGun", "SteamBlaster", "FastForward_Deprecated",
    "Scale", "Toaster", "DonutLauncher", "Cake", "Gatling", "Maple"};
inline constexpr int kRetiredTower = 6;

inline constexpr std::array<std::string_view, 39> kEnemyTemplateNames{
    "Devil", "Tank", "Wizard", "Splitting", "Splitting_L2", "Splitting_L3", "Speedy", "Hybrid", "Boss0Naked",
    "Boss0Armor", "AstroGinger", "CookieRobot", "JetpackCookie", "ForceField", "BossAlien", "BossAlienArmored",
    "CaveGinger", "Triceratop", "Indiana", "Fossil", "Raptor", "BossTrex", "Devil_MINIBOSS", "Tank_MINIBOSS",
    "Wizard_MINIBOSS", "Splitting_MINIBOSS", "Splitting_L2_MINIBOSS", "Splitting_L3_MINIBOSS", "Speedy_MINIBOSS",
    "Hybrid_MINIBOSS", "AstroGinger_MINIBOSS", "CookieRobot_MINIBOSS", "JetpackCookie_MINIBOSS",
    "ForceField_MINIBOSS", "CaveGinger_MINIBOSS", "Triceratop_MINIBOSS", "Indiana_MINIBOSS", "Fossil_MINIBOSS",
    "Raptor_MINIBOSS"};

// Template names are one namespace, so the two bullets named like their towers carry a suffix.
inline constexpr std::array<std::string_view, 17> kBulletTemplateNames{
    "Cookie", "IceCream", "RollingPin", "RadioactiveGoo", "Toast", "RubberDuck", "FryingPan", "FlourSack", "Pan01",
    "Pot00", "Pot01", "Sink", "Meteor00", "Meteor01", "Donut", "GatlingBullet", "MapleBullet"};

}  // namespace ok::test
