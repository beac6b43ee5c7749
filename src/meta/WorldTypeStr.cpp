/*
 * Converts a world to its two text forms and back. Both forms carry the enum value plus one, and
 * both parsers compare against the formatter's own output, so writing and reading cannot drift
 * apart.
 */
#include "meta/WorldTypeStr.h"

namespace ok {

std::string WorldTypeStr::ToString(WorldType world) {
    return "world_" + std::to_string(static_cast<int>(world) + 1);
}

WorldType WorldTypeStr::ToType(std::string_view text) {
    for (int i = 0; i < kWorldCount; ++i)
        if (text == ToString(static_cast<WorldType>(i))) return static_cast<WorldType>(i);
    return WorldType::World1;
}

std::string WorldTypeStr::EnumName(WorldType world) { return "World" + std::to_string(static_cast<int>(world) + 1); }

bool WorldTypeStr::ParseEnumName(std::string_view text, WorldType& out) {
    for (int i = 0; i < kWorldCount; ++i) {
        if (text == EnumName(static_cast<WorldType>(i))) {
            out = static_cast<WorldType>(i);
            return true;
        }
    }
    // No name matched, and out still holds whatever the caller put there.
    return false;
}

}  // namespace ok
