#include "meta/WorldSetup.h"

#include "core/SessionValue.h"

namespace ok {

namespace {
// Kept across scene reloads; a new session starts in the first world.
WorldType& Selected() {
    static SessionValue<WorldType> value{WorldType::World1};
    return *value;
}
}  // namespace

WorldType WorldSetup::World() { return Selected(); }

void WorldSetup::SetWorld(WorldType world) { Selected() = world; }

}  // namespace ok
