#include "economy/SoftCurrencyIcon.h"

#include <array>

namespace ok {
namespace {

struct Art {
    std::string_view icon, coin;
};

constexpr std::array<Art, 3> kWorldCookies{{
    {"ui/Coin", "fx/Coin"},                            // The Kitchen: the golden cookie
    {"ui/CoinSnackStation", "fx/CoinSnackStation"},    // Snack Station: the pink-iced one
    {"ui/CoinJurassicJungle", "fx/CoinJurassicJungle"}, // Jurassic Jungle: the leafy one
}};

const Art& Of(int worldIndex) {
    const bool known = worldIndex >= 0 && worldIndex < static_cast<int>(kWorldCookies.size());
    return kWorldCookies[known ? static_cast<std::size_t>(worldIndex) : 0];
}

}  // namespace

std::string_view SoftCurrencyIcon(int worldIndex) { return Of(worldIndex).icon; }

std::string_view SoftCurrencyCoinArt(int worldIndex) { return Of(worldIndex).coin; }

}  // namespace ok
