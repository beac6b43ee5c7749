#pragma once
// The simulator's player and the drone: every drone it sees is tapped as it flies, and a special
// drone's chest is earned through its advert (a player who leaves the daily loops alone closes
// its panel instead), all through the player's actions, so the balance runs include the drones.
#include <nlohmann/json.hpp>

namespace ok {
class Battle;
}

namespace ok::app {

class SimDrone {
public:
    // Once per loop of the bot. True while the drone's panel or advert holds the battle (the
    // bot then only lets frames pass).
    bool Turn(Battle& battle, bool takeChests);
    [[nodiscard]] nlohmann::json Summary() const;

private:
    int taps_ = 0;
    int specials_ = 0;
    int adverts_ = 0;
    int forfeited_ = 0;
    bool advertAsked_ = false;
    bool closeAsked_ = false;  // this drone's panel has been told to close
};

}  // namespace ok::app
