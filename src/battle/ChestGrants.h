#pragma once
// Every chest the player earns goes through here: its cards are drawn for the world being
// played, added and saved at once, and only then shown opening, so closing the game mid-way
// loses nothing and repeats nothing.
#include <vector>

#include "cards/CardType.h"
#include "config/Types.h"
#include "ui/cards/ChestOpening.h"

namespace ok {

class ChestGrants {
public:
    // Draws, adds and saves the cards; then shows the opening when there is one to show.
    static std::vector<CardType> Grant(ChestType chest, WorldType world, ChestSource source);
    // The progress bar's chest claim (its claim is already recorded): granted, and the claim
    // counted as paid in the same save.
    static bool GrantClaimedChest(ChestType chest, WorldType world);
    // Battle start: chests the world's claim record holds but whose cards were never added
    // (claimed while chests could not be opened yet, or the game stopped between the claim and
    // its cards) are granted now, once; the player finds them in the cards panel. Returns how
    // many chests were granted.
    static int PayClaimedChests(WorldType world);
};

}  // namespace ok
