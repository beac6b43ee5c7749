#pragma once
// Each world pays in its own cookies: the icon on its prices and counters, and the coins that
// fly to the counter.
#include <string_view>

namespace ok {

// The interface icon of a world's soft currency (the first world's for an unknown index).
[[nodiscard]] std::string_view SoftCurrencyIcon(int worldIndex);
// The flying coin of a world's soft currency.
[[nodiscard]] std::string_view SoftCurrencyCoinArt(int worldIndex);

}  // namespace ok
