#pragma once
// The state dump's view of being away and back: the away-earnings panel and the counter, fast
// forward and its popup, and the adverts.
#include <nlohmann/json.hpp>

namespace ok {
class Battle;
}

namespace ok::app {

// Adds "idle_bonus", "fast_forward_timer", "fast_forward_popup" and "adverts" to the state.
void AddAwayState(nlohmann::json& state, const Battle& battle);

}  // namespace ok::app
