#pragma once
// The scene template an enemy kind is made from. Templates carry the kinds' code names; one
// template serves both looks of the first boss and both of the alien boss.
#include <string_view>

#include "config/Types.h"

namespace ok {

[[nodiscard]] std::string_view EnemyTemplateName(EnemyType type);
// The kind's own code name: the template's, except for the armoured looks of the two bosses
// ("Boss0Armor", "BossAlienArmored"), so every kind has a name of its own.
[[nodiscard]] std::string_view EnemyKindName(EnemyType type);

}  // namespace ok
