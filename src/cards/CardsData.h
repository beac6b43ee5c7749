#pragma once
// The saved card collection, document "data2".
#include <cstdint>
#include <vector>

#include "cards/CardData.h"
#include "persistence/RecordJson.h"

namespace ok {

struct CardsData {
    static constexpr int32_t Version = 1;

    int32_t version = Version;
    std::vector<CardData> cards;
};
OK_SAVED_RECORD(CardsData, version, cards)
inline void KeepInRange(RecordRanges& r, CardsData& data) {
    r.DropIf("cards", data.cards, [](const CardData& card) { return !IsPlausibleCard(card); });
}

}  // namespace ok
