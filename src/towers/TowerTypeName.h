#pragma once
// The code name of each tower kind (its row in TowerKinds.h): the name of its saved kind.
#include <string_view>

#include "config/Types.h"

namespace ok {

[[nodiscard]] std::string_view TowerTypeName(TowerType type);

}  // namespace ok
