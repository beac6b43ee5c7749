#pragma once
// The game's state as one JSON object, for scripts and tools: world, waves, currencies, towers,
// living enemies by kind, open panels, protection, and the log lines since the last report.
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Log.h"

namespace ok::app {

nlohmann::json GameStateJson(const std::vector<LogLine>& logSinceLastState);

}  // namespace ok::app
