/*
 * Reads a tower kind's name from its row of kinds.
 */
#include "towers/TowerTypeName.h"

#include "towers/TowerKinds.h"

namespace ok {

std::string_view TowerTypeName(TowerType type) { return TowerKindOf(type).name; }

}  // namespace ok
