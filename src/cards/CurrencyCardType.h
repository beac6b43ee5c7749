#pragma once
#include "cards/CardType.h"
#include "config/Types.h"

namespace ok {

class CurrencyCardType : public CardType {
public:
    // Hard currency and cupcakes carry no property (−1).
    explicit constexpr CurrencyCardType(CurrencyType currency)
        : CardType(CardCategory::Currency, static_cast<int32_t>(currency), -1) {}
    constexpr CurrencyCardType(CurrencyType currency, int32_t property)
        : CardType(CardCategory::Currency, static_cast<int32_t>(currency), property) {}
    // A puzzle piece of one tower kind.
    static constexpr CurrencyCardType Puzzle(TowerType tower) {
        return CurrencyCardType(CurrencyType::Puzzle, static_cast<int32_t>(tower));
    }

    constexpr CurrencyType Currency() const { return static_cast<CurrencyType>(RawItemType()); }
};

}  // namespace ok
