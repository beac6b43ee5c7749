/*
 * Builds a card from three raw numbers by letting the category choose the typed constructor. Only
 * the category is checked: item and property are cast as they come, so a result does not prove
 * that such a tower, enemy or world exists. The currency property stays a plain number because its
 * meaning depends on the currency.
 */
#include "cards/CardType.h"

#include "cards/CurrencyCardType.h"
#include "cards/EnemyCardType.h"
#include "cards/TowerCardType.h"
#include "cards/WorldCardType.h"

namespace ok {

std::optional<CardType> CardType::FromRaw(int32_t category, int32_t item, int32_t property) {
    switch (category) {
        case static_cast<int32_t>(CardCategory::Tower):
            return TowerCardType(static_cast<TowerType>(item), static_cast<TowerPropertyType>(property));
        case static_cast<int32_t>(CardCategory::Enemy):
            return EnemyCardType(static_cast<EnemyType>(item), static_cast<EnemyPropertyType>(property));
        case static_cast<int32_t>(CardCategory::World):
            return WorldCardType(static_cast<WorldType>(item), static_cast<WorldPropertyType>(property));
        case static_cast<int32_t>(CardCategory::Currency):
            return CurrencyCardType(static_cast<CurrencyType>(item), property);
        default:
            return std::nullopt;
    }
}

}  // namespace ok
