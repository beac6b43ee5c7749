/*
 * Turns a tower and a property into the integers CardType holds, under the Tower category; the
 * getters reverse those casts to give the enums back.
 */
#pragma once
#include "cards/CardType.h"
#include "config/Types.h"

namespace ok {

class TowerCardType : public CardType {
public:
    constexpr TowerCardType(TowerType tower, TowerPropertyType property)
        : CardType(CardCategory::Tower, static_cast<int32_t>(tower), static_cast<int32_t>(property)) {}

    constexpr TowerType Item() const { return static_cast<TowerType>(RawItemType()); }
    constexpr TowerPropertyType Property() const { return static_cast<TowerPropertyType>(RawPropertyType()); }
};

}  // namespace ok
