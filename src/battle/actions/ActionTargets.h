#pragma once
// What the tower actions look up: the spot and the tower an action names, and its kind.
#include <optional>

#include "config/Types.h"

namespace ok {

class Battle;
class Tower;
class TowerSpot;

[[nodiscard]] TowerSpot* SpotOf(const Battle& battle, int spotId);
[[nodiscard]] Tower* TowerOn(const Battle& battle, int spotId);
// A kind a player can build (the retired kinds are not).
[[nodiscard]] std::optional<TowerType> BuildableKind(int kind);

}  // namespace ok
