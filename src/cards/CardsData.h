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
    // Per world, how many entries of its claim record ("world_{0}_rewards") have had their chest
    // cards added. Saved with the cards they paid for, so a claim is paid exactly once even when
    // the game stops between the two saves; older documents lack it and get their chests now.
    std::vector<int32_t> chest_claims_paid;
};
OK_SAVED_RECORD(CardsData, version, cards, chest_claims_paid)
inline void KeepInRange(RecordRanges& r, CardsData& data) {
    r.DropIf("cards", data.cards, [](const CardData& card) { return !IsPlausibleCard(card); });
    for (int32_t& paid : data.chest_claims_paid) r.Clamp("chest_claims_paid", paid, 0, 1'000'000);
}

}  // namespace ok
