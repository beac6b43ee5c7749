#pragma once
// What a card says on its face and in its preview.
#include <string>
#include <string_view>

#include "cards/CardType.h"

namespace ok {

class CardTexts {
public:
    // "The Juice", "Heart Breaker", "Shootout", ...; currencies are named by what they pay.
    static std::string_view GetTitle(const CardType& cardType);
    // The preview's description for a card worth v (its current modifier).
    static std::string GetDescription(const CardType& cardType, float v);
    // A whole number when x is within 0.05 of one, else one decimal.
    static std::string NumFormat(double x);
};

}  // namespace ok
