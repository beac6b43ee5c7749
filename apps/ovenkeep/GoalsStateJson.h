#pragma once
// The goals part of the game's state: every achievement and every challenge of the day by
// title, spaces written as underscores (progress, goal, reached, claimed), the achievements button's badge, and the day's
// reset as the challenges popup has it (time left, whether its last server check answered,
// a check in flight or held back).
#include <nlohmann/json.hpp>

namespace ok::app {

nlohmann::json AchievementsState();
nlohmann::json ChallengesState();

}  // namespace ok::app
