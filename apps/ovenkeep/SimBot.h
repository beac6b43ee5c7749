#pragma once
// The balance simulator's players. Each looks at the battle now and then and acts as a player
// would, through the same taps and buttons: buying on an open spot, upgrading, or leaving the
// battle to itself.
#include <memory>
#include <string>
#include <string_view>

namespace ok {
class Battle;
}

namespace ok::app {

class SimHands;

class SimBot {
public:
    virtual ~SimBot() = default;
    // Called a few times a simulated second; returns how many purchases it made.
    virtual int Act(Battle& battle, SimHands& hands) = 0;
    // A lost wave at the frontier: retry it for rainbow cookies (every tower supercharged) when
    // they cover the price, instead of falling back to the checkpoint.
    [[nodiscard]] virtual bool PaysToRetry() const { return false; }

    // "cheapest", "greedy" or "idle"; null for an unknown name.
    static std::unique_ptr<SimBot> Make(std::string_view strategy);
    static constexpr const char* kStrategies = "cheapest, greedy, idle";
};

}  // namespace ok::app
