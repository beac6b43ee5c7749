/*
 * Packs an enemy and a property into CardType's integers and casts them back; with no fields
 * added, a copy as plain CardType loses nothing.
 */
#pragma once
#include "cards/CardType.h"
#include "config/Types.h"

namespace ok {

class EnemyCardType : public CardType {
public:
    constexpr EnemyCardType(EnemyType enemy, EnemyPropertyType property)
        : CardType(CardCategory::Enemy, static_cast<int32_t>(enemy), static_cast<int32_t>(property)) {}

    constexpr EnemyType Item() const { return static_cast<EnemyType>(RawItemType()); }
    constexpr EnemyPropertyType Property() const { return static_cast<EnemyPropertyType>(RawPropertyType()); }
};

}  // namespace ok
