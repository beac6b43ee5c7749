#pragma once
// The simulator's daily player and the login calendar: at the start of each play session the
// bot opens the calendar and takes whatever the day offers (a cycle's last day has four), opening
// the chests it brings, all through the player's own actions.
namespace ok {
class Battle;
}

namespace ok::app {

class SimHands;

class SimLoginStreak {
public:
    // Returns the rewards taken.
    static int Collect(Battle& battle, SimHands& hands);
};

}  // namespace ok::app
