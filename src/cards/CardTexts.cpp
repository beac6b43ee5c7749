/*
 * Turns a card's raw numbers into the words shown for it. The category chooses a table and the
 * property chooses the row, or the item for currency titles; GetDescription then joins the row's
 * prefix and suffix around a number from NumFormat. The tables are indexed by the enum values
 * themselves, so their rows must stay in enum order. A number outside a table gives an empty title
 * or the fixed fallback description.
 */
#include "cards/CardTexts.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace ok {

namespace {

constexpr std::array<std::string_view, 3> kTowerTitles{"The Juice", "Discount", "Rainmaker"};
constexpr std::array<std::string_view, 3> kEnemyTitles{"Heart Breaker", "Slowpoke", "Dough Roller"};
constexpr std::array<std::string_view, 12> kWorldTitles{"Shootout", "Supertime", "Heavyweight", "Primetime",
                                                        "Vacation", "Shortorder", "Supersonic", "Survivor",
                                                        "Nest Egg", "Lockbox",  "Smackdown",  "Toss Up"};
// Indexed by item, because the property of a puzzle card names a tower kind.
constexpr std::array<std::string_view, 3> kCurrencyTitles{"Rainbow Cookies", "Cupcakes", "Puzzle Piece"};

struct Wording {
    std::string_view prefix;
    std::string_view suffix;
};
// The wording carries the sign, as GetDescription passes on only the size of the change.
constexpr std::array<Wording, 3> kTowerWording{{{"Range +", "%"}, {"Upgrade cost -", "%"}, {"Enemy reward +", "%"}}};
constexpr std::array<Wording, 3> kEnemyWording{{{"Health -", "%"}, {"Speed -", "%"}, {"Enemy reward +", "%"}}};
// Percentage wordings of world cards; TossUp, NestEgg and Lockbox read differently (below).
constexpr std::array<Wording, 12> kWorldWording{{{"Towers shoot +", "% faster"},
                                                 {"Supercharge time +", "%"},
                                                 {"All tower damage +", "%"},
                                                 {"Drone rewards +", "%"},
                                                 {"Away income +", "%"},
                                                 {"+", "% prestige cupcakes"},
                                                 {"+", "% more drones"},
                                                 {"All enemy health -", "%"},
                                                 {"Get +", " free tower upgrades"},
                                                 {"Max away time +", " mins"},
                                                 {"Supercharge damage +", "%"},
                                                 {"", "% chance to skip waves"}}};

// Returns null for an index outside the table. The negative test comes before the cast, so a
// property of −1 finds nothing.
template <std::size_t N, class T>
const T* Pick(const std::array<T, N>& table, int32_t index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? &table[static_cast<std::size_t>(index)] : nullptr;
}

std::string Compose(const Wording& w, double number) {
    std::string text(w.prefix);
    text += CardTexts::NumFormat(number);
    text += w.suffix;
    return text;
}

}  // namespace

std::string_view CardTexts::GetTitle(const CardType& cardType) {
    const std::string_view* title = nullptr;
    switch (cardType.Category()) {
        case CardCategory::Tower: title = Pick(kTowerTitles, cardType.RawPropertyType()); break;
        case CardCategory::Enemy: title = Pick(kEnemyTitles, cardType.RawPropertyType()); break;
        case CardCategory::World: title = Pick(kWorldTitles, cardType.RawPropertyType()); break;
        case CardCategory::Currency: title = Pick(kCurrencyTitles, cardType.RawItemType()); break;
    }
    return title != nullptr ? *title : std::string_view{};
}

std::string CardTexts::GetDescription(const CardType& cardType, float v) {
    // The distance from 1 in percent, whichever side v is on: 1.25 and 0.75 both give 25, read as
    // "Range +25%" for one card and "Upgrade cost -25%" for another.
    const double percent = std::fabs(1.0 - static_cast<double>(v)) * 100.0;
    const int32_t property = cardType.RawPropertyType();
    const Wording* wording = nullptr;
    switch (cardType.Category()) {
        case CardCategory::Tower: wording = Pick(kTowerWording, property); break;
        case CardCategory::Enemy: wording = Pick(kEnemyWording, property); break;
        case CardCategory::World:
            wording = Pick(kWorldWording, property);
            // This leaves the outer switch, so an unknown world property ends at the fallback
            // text.
            if (wording == nullptr) break;
            switch (static_cast<WorldPropertyType>(property)) {
                // Here v is itself the chance, not a factor around 1: 0.12 reads "12% chance to
                // skip waves".
                case WorldPropertyType::TossUp: return Compose(*wording, std::fabs(static_cast<double>(v)) * 100.0);
                // These two are plain amounts, printed without turning them into percent: 3 reads
                // "Get +3 free tower upgrades".
                case WorldPropertyType::NestEgg:
                case WorldPropertyType::Lockbox: return Compose(*wording, v);
                default: break;
            }
            break;
        case CardCategory::Currency: break;
    }
    return wording != nullptr ? Compose(*wording, percent) : std::string("NO DESCRIPTION FOUND");
}

// 12.5 stays "12.5", while 24.97 has a fraction above 0.95 and becomes "25". Since floor rounds
// downwards, −0.02 has a fraction of 0.98 and takes the whole-number path to "0". The buffer has
// room for the largest float times 100, which is 41 digits.
std::string CardTexts::NumFormat(double x) {
    if (!std::isfinite(x)) return "0";
    const double fraction = x - std::floor(x);
    char buffer[48];
    if (fraction < 0.05 || fraction > 0.95)
        std::snprintf(buffer, sizeof buffer, "%.0f", std::round(x) + 0.0);  // + 0.0: no "-0"
    else
        std::snprintf(buffer, sizeof buffer, "%.1f", x);
    return buffer;
}

}  // namespace ok
