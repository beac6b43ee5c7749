// Drawing the cards of a chest: a drop row by the rates, then a uniform pick among the world's
// catalogue entries of that row.
#include <algorithm>

#include "cards/CardProps.h"
#include "cards/CardsManager.h"
#include "cards/CurrencyCardType.h"
#include "platform/Log.h"
#include "platform/Preferences.h"

namespace ok {
namespace {

using Row = CardProps::DropRateCategory;

// Picking among a row's entries is the same as re-picking from the whole pool until a card
// fits, only it ends when nothing fits.
struct RowPools {
    // Catalogues are appended whole, so a card that two listed worlds both hold stands here twice
    // and is twice as likely to be picked.
    std::vector<CardType> all;
    std::array<std::vector<CardType>, CardProps::kDropRateCategoryCount> rows;
};

// Tower and currency cards pass for any world. An enemy passes only in the world GetWorldIndex
// names, the first one whose waves hold it, so an enemy that returns in a later world is not drawn
// there.
bool FromWorldPlayed(const CardType& card, int32_t world) {
    const CardCategory category = card.Category();
    if (category != CardCategory::Enemy && category != CardCategory::World) return true;
    return CardProps::GetWorldIndex(card) == world;
}

// Needs at least one world, because front() is read; GetRandomCards returns early on an empty
// list. The first world decides which enemy and world cards enter the rows, and the others only
// add their catalogue entries.
RowPools PoolsFor(const CardsManager& cards, std::span<const WorldType> worlds) {
    RowPools pools;
    for (WorldType world : worlds) {
        const std::vector<CardType>& catalogue = cards.WorldCards(world);
        pools.all.insert(pools.all.end(), catalogue.begin(), catalogue.end());
    }
    const auto played = static_cast<int32_t>(worlds.front());
    for (const CardType& card : pools.all) {
        // The filter applies to the rows alone. The pool `all` keeps its full weight for the first
        // pick that GetRandomCards makes on a puzzle row.
        if (!FromWorldPlayed(card, played)) continue;
        for (int r = 0; r < CardProps::kDropRateCategoryCount; ++r) {
            if (CardProps::MatchesRow(card, static_cast<Row>(r))) pools.rows[static_cast<std::size_t>(r)].push_back(card);
        }
    }
    return pools;
}

// The list must not be empty, since index 0 would then be read from nothing. The index also relies
// on the integer Range leaving out its upper bound.
const CardType& Pick(const std::vector<CardType>& list, Random& random) {
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

// A balance whose world has no card for a row (an enemy row without enemies first met there)
// draws the row again; after that many misses it settles for a tower card, which every
// catalogue holds.
constexpr int kRowTries = 16;

}  // namespace

// The thresholds are cumulative, so a row's chance is its distance from the one before. A draw of
// 0.32 is not below 0.30 but is below 0.35 and gives HardCurrency, a share of 0.05.
CardProps::DropRateCategory CardProps::DropRowOf(float r) {
    for (int i = 0; i + 1 < kDropRateCategoryCount; ++i) {
        if (r < DropRates[static_cast<std::size_t>(i)]) return static_cast<DropRateCategory>(i);
    }
    return DropRateCategory::Puzzle;
}

// Item numbers overlap between categories: a tower card with item 2 casts to CurrencyType::Puzzle
// as well. The currency rows therefore test the category too, and a card fits at most one row.
bool CardProps::MatchesRow(const CardType& cardType, DropRateCategory row) {
    const CardCategory category = cardType.Category();
    const auto currency = static_cast<CurrencyType>(cardType.RawItemType());
    switch (row) {
        case DropRateCategory::Enemy: return category == CardCategory::Enemy;
        case DropRateCategory::World: return category == CardCategory::World;
        case DropRateCategory::Tower: return category == CardCategory::Tower;
        case DropRateCategory::HardCurrency: return category == CardCategory::Currency && currency == CurrencyType::HardCurrency;
        case DropRateCategory::Cupcakes: return category == CardCategory::Currency && currency == CurrencyType::Cupcakes;
        case DropRateCategory::Puzzle: return category == CardCategory::Currency && currency == CurrencyType::Puzzle;
    }
    return false;
}

const std::array<CardType, CardProps::RiggedPuzzleCardsCount>& CardProps::RiggedPuzzleCards() {
    // Built on the first call. CardType has no default constructor, so a list shorter than
    // RiggedPuzzleCardsCount does not compile.
    static const std::array<CardType, RiggedPuzzleCardsCount> kSequence{
        CurrencyCardType::Puzzle(TowerType::Mixer),    CurrencyCardType::Puzzle(TowerType::RollingPinLauncher),
        CurrencyCardType::Puzzle(TowerType::RollingPinLauncher), CurrencyCardType::Puzzle(TowerType::IcingGun),
        CurrencyCardType::Puzzle(TowerType::Maple),    CurrencyCardType::Puzzle(TowerType::IcingGun),
        CurrencyCardType::Puzzle(TowerType::Maple),    CurrencyCardType::Puzzle(TowerType::IcingGun),
        CurrencyCardType::Puzzle(TowerType::Gatling),
    };
    return kSequence;
}

int32_t CardProps::GetCardsCount(ChestType chest) {
    switch (chest) {
        case ChestType::Small: return 3;
        case ChestType::Medium: return 10;
        case ChestType::Large: return 30;
    }
    Log::Error("Unhandled card type: " + std::to_string(static_cast<int32_t>(chest)));
    return 0;
}

// The count is stored before the card is returned, so a piece is used up by asking for it. With 8
// stored, the last piece comes back and 9 is written; from then on there is none.
std::optional<CardType> CardsManager::GetRiggedPuzzleCard() {
    Preferences& preferences = Preferences::Get();
    const int handedOut = std::max(0, preferences.GetInt(CardProps::RiggedCardsCollectedKey, 0));
    if (handedOut >= CardProps::RiggedPuzzleCardsCount) return std::nullopt;
    preferences.SetInt(CardProps::RiggedCardsCollectedKey, handedOut + 1);
    return CardProps::RiggedPuzzleCards()[static_cast<std::size_t>(handedOut)];
}

// Can return fewer cards than asked: a slot adds nothing when both its row and the tower row are
// empty.
std::vector<CardType> CardsManager::GetRandomCards(int32_t count, std::span<const WorldType> worlds, Random& random) {
    std::vector<CardType> drawn;
    if (worlds.empty() || count <= 0) return drawn;
    const RowPools pools = PoolsFor(*this, worlds);
    if (pools.all.empty()) return drawn;
    drawn.reserve(static_cast<std::size_t>(count));
    const std::vector<CardType>& towers = pools.rows[static_cast<std::size_t>(Row::Tower)];
    for (int32_t i = 0; i < count; ++i) {
        Row row = CardProps::DropRowOf(random.Range(0.0f, 1.0f));
        if (row == Row::Puzzle) {
            const CardType first = Pick(pools.all, random);
            // A first pick that is already a piece keeps the fixed sequence for later.
            if (CardProps::MatchesRow(first, Row::Puzzle)) {
                drawn.push_back(first);
                continue;
            }
            // Once the fixed sequence is used up, the slot goes on below to a uniform pick from
            // the puzzle row.
            if (std::optional<CardType> rigged = GetRiggedPuzzleCard()) {
                drawn.push_back(*rigged);
                continue;
            }
        }
        // The row drawn above counts as the first try, so at most 15 more follow. A puzzle row
        // reached by redrawing is picked from directly and leaves the fixed sequence alone.
        for (int tries = 1; pools.rows[static_cast<std::size_t>(row)].empty() && tries < kRowTries; ++tries)
            row = CardProps::DropRowOf(random.Range(0.0f, 1.0f));
        const std::vector<CardType>& fits = pools.rows[static_cast<std::size_t>(row)];
        if (!fits.empty()) {
            drawn.push_back(Pick(fits, random));
        } else if (!towers.empty()) {
            drawn.push_back(Pick(towers, random));
        }
    }
    return drawn;
}

}  // namespace ok
