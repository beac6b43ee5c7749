#pragma once
// The code name of each bullet kind (its row in BulletKinds.h).
#include <string_view>

#include "config/Types.h"

namespace ok {

[[nodiscard]] std::string_view BulletTypeName(BulletType type);

}  // namespace ok
