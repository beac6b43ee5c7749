/*
 * Identifies a world's card by category, world and property, all held in the CardType base; the
 * getters cast the raw integers back to their enums.
 */
#pragma once
#include "cards/CardType.h"
#include "config/Types.h"

namespace ok {

class WorldCardType : public CardType {
public:
    constexpr WorldCardType(WorldType world, WorldPropertyType property)
        : CardType(CardCategory::World, static_cast<int32_t>(world), static_cast<int32_t>(property)) {}

    constexpr WorldType Item() const { return static_cast<WorldType>(RawItemType()); }
    constexpr WorldPropertyType Property() const { return static_cast<WorldPropertyType>(RawPropertyType()); }
};

}  // namespace ok
