#pragma once
// One owned card: how many copies the player has collected and the level they chose.
// Also its saved form inside "data2".
#include <cstdint>

#include "persistence/RecordJson.h"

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

}  // namespace ok
