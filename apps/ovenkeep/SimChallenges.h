#pragma once
// What the simulator's daily player does with the goals at the start of each play session: opens
// the achievements popup and presses every reward waiting there, the day's challenges first,
// then the achievements, and closes it again — through the buttons a player presses.
#include <optional>

namespace ok::app {

class SimHands;

class SimChallenges {
public:
    // The rewards claimed (0 when none waited), or nothing when the popup could not be opened
    // yet (the tutorial still hides its button, another panel is in the way): ask again later.
    static std::optional<int> Collect(SimHands& hands);
};

}  // namespace ok::app
