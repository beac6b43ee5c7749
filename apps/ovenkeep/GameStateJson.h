#pragma once
// The game's state as one JSON object, for scripts and tools: world, waves, currencies, towers
// and how they fight, living enemies (kind, level, health, way along the path), open panels with
// their buttons and texts, the HUD as it reads, the banners and damage numbers on screen, the
// lose and retry panels, protection, tutorial, the requests the scenario's liveops service has had
// by path (server_requests), the local notifications scheduled, and the log lines since the last
// report.
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace ok {
class Battle;
}

namespace ok::app {

// The battle of the active scene, looked up once per scene (a scene search walks every object).
Battle* ActiveBattle();

// With `only` set, just that top-level entry (and the cheap numbers) is filled in.
nlohmann::json GameStateJson(const std::vector<LogLine>& logSinceLastState, std::string_view only = {});

}  // namespace ok::app
