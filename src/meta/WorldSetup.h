#pragma once
// The selected world, kept for the life of the process (it survives scene reloads).
#include "config/Types.h"

namespace ok {

class WorldSetup {
public:
    static WorldType World() { return world_; }
    static int WorldIndex() { return static_cast<int>(world_); }
    static void SetWorld(WorldType world) { world_ = world; }
    static void SetWorldIndex(int index) {
        world_ = (index >= 0 && index < kWorldCount) ? static_cast<WorldType>(index) : WorldType::World1;
    }

private:
    static inline WorldType world_ = WorldType::World1;
};

}  // namespace ok
