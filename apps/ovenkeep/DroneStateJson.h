#pragma once
// The state dump's view of the drone: whether one flies or falls, when the next comes, the day's
// special drones, what the last crash paid, and the special drone's panel.
#include <nlohmann/json.hpp>

namespace ok {
class Battle;
}

namespace ok::app {

// The "drone" field: null when the battle has no drone.
[[nodiscard]] nlohmann::json DroneState(const Battle& battle);

}  // namespace ok::app
