#pragma once
// The simulator's long game: when a bot has stopped getting further in a world, it starts the
// world over for cupcakes if that raises its earnings enough, or spends a key on the next world
// and travels there; both through the world map's buttons, as a player does.
#include <array>
#include <string>

#include "config/Types.h"

namespace ok {
class Battle;
}

namespace ok::app {

class SimHands;

// What the choice looks at.
struct WorldMoveView {
    int world = 0;
    int waveIndex = 0;
    bool canWarp = false;
    int prestigeReward = 0;
    int cupcakes = 0;
    int availableKeys = 0;
    std::array<bool, kWorldCount> unlocked{};
};

struct WorldMove {
    enum class Kind { None, Prestige, Travel };
    Kind kind = Kind::None;
    int world = 0;  // where to travel
};

// A prestige pays when its cupcakes raise the world's earnings by at least a tenth; else the next
// world is worth it once it is open or a key can open it.
inline constexpr double kPrestigeMinimumGain = 0.10;
[[nodiscard]] WorldMove ChooseWorldMove(const WorldMoveView& view);
[[nodiscard]] WorldMoveView WorldMoveViewOf(const Battle& battle);
// Carries the move out on the map; true once the battle scene is on its way to being built again.
// A failed move closes the map again.
bool CarryOut(const WorldMove& move, const Battle& battle, SimHands& hands);
// The prestige's greeting in the battle built again: its continue; true when pressed.
bool TakePrestigeGreeting(SimHands& hands);
[[nodiscard]] std::string WorldMoveName(const WorldMove& move);

}  // namespace ok::app
