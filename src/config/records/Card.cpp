/*
 * Turns a category and a property number into one field of a card row. The category chooses a
 * table of member pointers and the property is the index into it, so the order of each table is
 * what gives the numbers their meaning.
 */
#include "config/records/Card.h"

#include <array>

namespace ok::GameConfig {

namespace {
using Column = float Card::*;

// Columns in property order: TowerPropertyType, EnemyPropertyType, WorldPropertyType.
constexpr std::array<Column, 3> kTowerColumns{&Card::tower_range, &Card::tower_upgrade_cost, &Card::tower_reward};
constexpr std::array<Column, 3> kEnemyColumns{&Card::enemy_healh, &Card::enemy_speed, &Card::enemy_reward};
// Property 4, for example, reads world_vacation; swapping two entries would silently swap two
// cards' effects.
constexpr std::array<Column, 12> kWorldColumns{
    &Card::world_shootout,  &Card::world_supertime, &Card::world_heavyweight, &Card::world_primetime,
    &Card::world_vacation,  &Card::world_shortorder, &Card::world_supersonic, &Card::world_survivor,
    &Card::world_nest_egg,  &Card::world_lockbox,   &Card::world_smackdown,   &Card::world_toss_up,
};

template <std::size_t N>
float Pick(const Card& card, const std::array<Column, N>& columns, std::int32_t property) {
    // Enemy property 3 is already past its three columns and yields 1.
    if (property < 0 || static_cast<std::size_t>(property) >= N) return 1.0f;
    return card.*columns[static_cast<std::size_t>(property)];
}
}  // namespace

float Card::GetMod(Category category, std::int32_t property) const {
    switch (category) {
        case Category::Tower: return Pick(*this, kTowerColumns, property);
        case Category::Enemy: return Pick(*this, kEnemyColumns, property);
        case Category::World: return Pick(*this, kWorldColumns, property);
        case Category::Currency: break;
    }
    // Reached by Currency and also by a number outside the enum, which the template overload can
    // cast into a Category.
    return 1.0f;
}

}  // namespace ok::GameConfig
