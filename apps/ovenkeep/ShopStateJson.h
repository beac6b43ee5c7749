#pragma once
// The state dump's view of the shop: each daily offer (whether its timer heard the server, the
// time left, whether it is claimable by the clock, and what its label reads), the boxes' labels
// and the daily advert under way.
#include <nlohmann/json.hpp>

namespace ok {
class Battle;
}

namespace ok::app {

nlohmann::json ShopState(const Battle& battle);

}  // namespace ok::app
