#pragma once
// The simulator's daily player: at the start of each play session, once no panel stands in the
// way, it goes round the daily loops in a fixed order (the login calendar, the goals, the shop)
// through the player's own actions, each once a session, and keeps a tally of what each paid.
// A loop not ready yet (the tutorial still hides its button) is asked again on the next turn,
// and the loops after it wait their turn.
#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "SimShop.h"

namespace ok {
class Battle;
}

namespace ok::app {

class SimHands;

class SimDaily {
public:
    // Once per loop of the bot, in play session `session` (the first is 1). True when it used
    // the turn.
    bool Turn(Battle& battle, SimHands& hands, int session);
    // Whether a loop is still to be taken in this session (else Turn does nothing).
    [[nodiscard]] bool Due(int session) const;
    // Per loop the sessions it was taken in, its claims and what they paid; with `drones`, the
    // drones' own tally, and the rainbow cookies of all loops together.
    [[nodiscard]] nlohmann::json Summary(const nlohmann::json& drones) const;

private:
    enum Loop { LoginStreak, Challenges, Shop, LoopCount };
    struct Tally {
        int session = 0;  // the last session it was taken in
        int sessions = 0;
        int claims = 0;
        std::uint64_t rainbowCookies = 0;
        std::int64_t cupcakes = 0;
        int chests = 0;
        int cards = 0;
    };
    // Claims made, or a negative number when the loop is not ready yet.
    int Collect(Loop loop, Battle& battle, SimHands& hands);

    std::array<Tally, LoopCount> tallies_{};
    SimShop shop_;
};

// Cupcakes of every world together.
std::int64_t AllCupcakes(const Battle& battle);

}  // namespace ok::app
