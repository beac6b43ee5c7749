#pragma once
// The identity of a card: which property of which thing it names. Card types are plain
// values: two made from the same fields find the same card. The four kinds of card
// (TowerCardType, EnemyCardType, WorldCardType, CurrencyCardType) only add typed
// constructors and accessors, never data, so a kind passed or stored as a CardType keeps
// everything it is.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "cards/CardEnums.h"

namespace ok {

class CardType {
public:
    constexpr CardCategory Category() const { return category_; }
    constexpr int32_t RawItemType() const { return item_; }
    constexpr int32_t RawPropertyType() const { return property_; }

    // item × 256 + category × 65536, or-ed with the property (so −1 for a property of −1). Worked
    // in unsigned arithmetic, so an item value no card has wraps instead of overflowing.
    constexpr int32_t GetHashCode() const {
        const uint32_t hash = static_cast<uint32_t>(item_) * 256u + static_cast<uint32_t>(category_) * 65536u;
        return static_cast<int32_t>(hash | static_cast<uint32_t>(property_));
    }

    friend constexpr bool operator==(const CardType&, const CardType&) = default;

    // The card of the kind its category names; none for a category outside 0 to 3.
    static std::optional<CardType> FromRaw(int32_t category, int32_t item, int32_t property);

    // One whole number per card, as the journal and the scripts name a card: category × 65536 +
    // item × 256 + property (a property of −1 as 255).
    constexpr int32_t Code() const {
        return static_cast<int32_t>(category_) * 65536 + (item_ & 0xFF) * 256 + (property_ & 0xFF);
    }
    static std::optional<CardType> FromCode(int32_t code) {
        if (code < 0) return std::nullopt;
        const int32_t property = code & 0xFF;
        return FromRaw(code >> 16, (code >> 8) & 0xFF, property == 0xFF ? -1 : property);
    }

protected:
    constexpr CardType(CardCategory category, int32_t item, int32_t property)
        : category_(category), item_(item), property_(property) {}

private:
    CardCategory category_;
    int32_t item_;
    int32_t property_;
};

}  // namespace ok

template <>
struct std::hash<ok::CardType> {
    std::size_t operator()(const ok::CardType& type) const noexcept {
        return std::hash<int32_t>{}(type.GetHashCode());
    }
};
