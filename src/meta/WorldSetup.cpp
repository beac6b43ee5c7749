#include "meta/WorldSetup.h"

#include "app/GameSession.h"

namespace ok {

WorldType WorldSetup::World() { return GameSession::Current().lifetime.world; }

void WorldSetup::SetWorld(WorldType world) { GameSession::Current().lifetime.world = world; }

}  // namespace ok
