#pragma once
// The state dump's view of the login streak: the day, what of it is collected, whether the
// entry's day is still waiting for the time server, and the calendar as the player sees it.
#include <nlohmann/json.hpp>

namespace ok::app {

// "login_streak": null before the first entry of the session.
nlohmann::json LoginStreakState();

}  // namespace ok::app
