#pragma once
// The cards part of the game's state: the collection (every owned card with its code, copies,
// level and whether it can be levelled), the cards badge, the fixed puzzle sequence's counter,
// the chest opening as it shows, and the cards panel with its preview.
#include <nlohmann/json.hpp>

namespace ok::app {

nlohmann::json CardsState();
nlohmann::json ChestState();
nlohmann::json CardsPanelState();

}  // namespace ok::app
