/*
 * Reads the name from the kinds table, avoiding a second list.
 */
#include "bullets/BulletTypeName.h"

#include "bullets/BulletKinds.h"

namespace ok {

std::string_view BulletTypeName(BulletType type) { return BulletKindOf(type).name; }

}  // namespace ok
