#pragma once
// The selected world. The game session keeps it across scene reloads.
#include "config/Types.h"

namespace ok {

class WorldSetup {
public:
    static WorldType World();
    static int WorldIndex() { return static_cast<int>(World()); }
    static void SetWorld(WorldType world);
    static void SetWorldIndex(int index) {
        SetWorld((index >= 0 && index < kWorldCount) ? static_cast<WorldType>(index) : WorldType::World1);
    }
};

}  // namespace ok
