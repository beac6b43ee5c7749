#pragma once
// One owned card: how many copies the player has collected and the level they chose.
// Also its saved form inside "data2".
#include <cstdint>

#include "cards/CardProps.h"
#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct CardData {
    int32_t cardCategory = 0;
    int32_t itemType = 0;
    int32_t itemPropertyType = 0;
    int32_t count = 0;  // 0 to CardProps::MaxCardCount
    int32_t level = 0;  // 1 to CardProps::MaxLevel once a copy exists

    friend bool operator==(const CardData&, const CardData&) = default;
};
OK_SAVED_RECORD(CardData, cardCategory, itemType, itemPropertyType, count, level)

// Item and property values are small enum values (a property of -1 stands for the whole item).
inline bool IsPlausibleCard(const CardData& card) {
    return card.cardCategory >= 0 && card.cardCategory <= static_cast<int32_t>(CardCategory::Currency) &&
           card.itemType >= 0 && card.itemType <= 255 && card.itemPropertyType >= -1 && card.itemPropertyType <= 255;
}
inline void KeepInRange(RecordRanges& r, CardData& card) {
    r.Clamp("count", card.count, 0, CardProps::MaxCardCount);
    r.Clamp("level", card.level, 0, CardProps::MaxLevel);
}

}  // namespace ok
