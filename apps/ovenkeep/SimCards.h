#pragma once
// What the simulator's players do with cards: open every chest that shows (tap by tap, to its
// summary, then continue) and choose every card level their copies allow in the cards panel.
// Kept apart from the bots' tower choices, which read only what this leaves in the collection.
namespace ok {
class Battle;
}

namespace ok::app {

class SimHands;

class SimCards {
public:
    // True while a chest opening stands in the way (it pauses the battle).
    [[nodiscard]] static bool ChestShowing();
    // Taps the chest open and through its cards; returns the chests opened.
    static int OpenChests(SimHands& hands);
    // Chests opened by the process so far, so a caller can tell what its own turn opened.
    [[nodiscard]] static int ChestsOpened();
    // Opens the cards panel when some card can be levelled, previews each such card and presses
    // its upgrade until the copies run out; returns the levels chosen.
    static int LevelCards(SimHands& hands);
};

}  // namespace ok::app
