#pragma once
// World names used in configuration keys ("world_1" ...) and in saved documents ("World1" ...).
#include <string>
#include <string_view>

#include "config/Types.h"

namespace ok {

class WorldTypeStr {
public:
    static std::string ToString(WorldType world);  // "world_1", "world_2", "world_3"
    static WorldType ToType(std::string_view text); // World1 when nothing matches

    // The enumeration's own names, as written in "worlds".
    static std::string EnumName(WorldType world);   // "World1", ...
    static bool ParseEnumName(std::string_view text, WorldType& out);
};

}  // namespace ok
