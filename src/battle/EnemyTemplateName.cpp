/*
 * Maps an enemy kind to a name by using its enum value as an index into one fixed table, with the
 * two armoured bosses singled out where a distinct name is needed.
 */
#include "battle/EnemyTemplateName.h"

#include <array>

namespace ok {

std::string_view EnemyTemplateName(EnemyType type) {
    // Order must follow EnemyType: a surplus name fails to compile, but a missing one silently
    // leaves the last entry empty.
    static constexpr std::array<std::string_view, kEnemyTypeCount> kNames{
        "Devil", "Tank", "Wizard", "Splitting", "Splitting_L2", "Splitting_L3", "Speedy", "Hybrid",
        "Boss0Naked", "Boss0Naked", "AstroGinger", "CookieRobot", "JetpackCookie", "ForceField",
        "BossAlien", "BossAlien", "CaveGinger", "Triceratop", "Indiana", "Fossil", "Raptor", "BossTrex",
        "Devil_MINIBOSS", "Tank_MINIBOSS", "Wizard_MINIBOSS", "Splitting_MINIBOSS", "Splitting_L2_MINIBOSS",
        "Splitting_L3_MINIBOSS", "Speedy_MINIBOSS", "Hybrid_MINIBOSS", "AstroGinger_MINIBOSS",
        "CookieRobot_MINIBOSS", "JetpackCookie_MINIBOSS", "ForceField_MINIBOSS", "CaveGinger_MINIBOSS",
        "Triceratop_MINIBOSS", "Indiana_MINIBOSS", "Fossil_MINIBOSS", "Raptor_MINIBOSS",
    };
    const auto index = static_cast<std::size_t>(type);
    // A value outside the table, negative ones included since they wrap to huge indexes, gives an
    // empty name.
    return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::string_view EnemyKindName(EnemyType type) {
    if (type == EnemyType::Boss0Armor) return "Boss0Armor";
    if (type == EnemyType::BossAlienArmored) return "BossAlienArmored";
    return EnemyTemplateName(type);
}

}  // namespace ok
