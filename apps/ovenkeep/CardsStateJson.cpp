/*
 * Builds three separate JSON snapshots for the game's state: the card collection, the chest
 * opening and the cards panel. The collection is read from the cards manager's raw records, while
 * the other two look up their UI object through the UI manager and give JSON null when it is
 * missing or not visible. One helper turns a card into JSON for all three, so an owned card, the
 * card a chest is showing and a previewed card share the same fields.
 */
#include "CardsStateJson.h"

#include <string>

#include "cards/CardProps.h"
#include "cards/CardsManager.h"
#include "engine/GameObject.h"
#include "platform/Preferences.h"
#include "towers/TowerTypeName.h"
#include "ui/UIManager.h"
#include "ui/cards/CardFace.h"
#include "ui/cards/CardsPanel.h"
#include "ui/cards/ChestOpening.h"

namespace ok::app {
namespace {

using nlohmann::json;

// Count and level come from the manager by card, so a card that is not owned can be described too.
// The category test comes first in can_upgrade, so CanUpgrade is not asked about currency cards,
// which report false.
json CardJson(const CardType& card) {
    const CardsManager& cards = CardsManager::Get();
    return {{"code", card.Code()},
            {"category", static_cast<int>(card.Category())},
            {"item", card.RawItemType()},
            {"property", card.RawPropertyType()},
            {"title", CardFace::FaceTitle(card)},
            {"of", CardFace::ItemName(card)},
            {"count", cards.GetCardCount(card)},
            {"level", cards.GetCardLevel(card)},
            {"can_upgrade", card.Category() != CardCategory::Currency && cards.CanUpgrade(card)}};
}

// Indexed by the chest's numeric type, so the order has to follow that enum.
constexpr const char* kChestNames[] = {"small", "medium", "large"};

}  // namespace

json CardsState() {
    const CardsManager& cards = CardsManager::Get();
    json owned = json::array();
    json pieces = json::object();
    int copies = 0;
    // Records hold raw numbers. One that FromRaw cannot turn into a card is skipped before
    // anything is added, so it counts neither in owned nor in copies.
    for (const CardData& data : cards.Cards()) {
        const std::optional<CardType> card = CardType::FromRaw(data.cardCategory, data.itemType, data.itemPropertyType);
        if (!card) continue;
        owned.push_back(CardJson(*card));
        copies += data.count;
        // For a puzzle card the property number is a tower type, so pieces maps a tower's name to
        // its count. These cards also stay in owned and copies.
        if (card->Category() == CardCategory::Currency && card->RawItemType() == static_cast<int>(CurrencyType::Puzzle))
            pieces[std::string(TowerTypeName(static_cast<TowerType>(card->RawPropertyType())))] = data.count;
    }
    // The position in the array is the world's number, so worlds without paid claims must keep
    // their place.
    json paid = json::array();
    for (int w = 0; w < kWorldCount; ++w) paid.push_back(cards.ChestClaimsPaid(static_cast<WorldType>(w)));
    return {{"owned", owned},
            {"copies", copies},
            {"pieces", pieces},
            {"upgrade_ready", CardProps::GetCardUpgradeReady()},
            {"rigged_collected", Preferences::Get().GetInt(CardProps::RiggedCardsCollectedKey, 0)},
            {"chest_claims_paid", paid}};
}

json ChestState() {
    const auto* opening = dynamic_cast<const ChestOpening*>(UIManager::Get().GetChestOpening());
    if (opening == nullptr || !opening->IsVisible()) return nullptr;
    json distinct = json::array();
    for (const auto& [card, n] : opening->UniqueCards()) distinct.push_back({{"title", CardFace::FaceTitle(card)}, {"of", CardFace::ItemName(card)}, {"copies", n}});
    json shown = nullptr;
    if (const CardType* card = opening->ShownCard()) shown = CardJson(*card);
    // The cast to an unsigned type lets one comparison guard the array: a negative value would
    // become a huge one and also end up as "unknown".
    const auto size = static_cast<std::size_t>(opening->chestType);
    return {{"size", size < 3 ? kChestNames[size] : "unknown"},
            {"cards", static_cast<int>(opening->cardTypes.size())},
            {"distinct", distinct},
            {"appeared", opening->Appeared()},
            {"opened", opening->Opened()},
            {"summary", opening->InSummary()},
            {"card_index", opening->CardIndex()},
            {"shown_card", shown},
            {"chest_state", std::string(opening->ChestState())}};
}

json CardsPanelState() {
    const auto* panel = dynamic_cast<const CardsPanel*>(UIManager::Get().GetCardsPanel());
    if (panel == nullptr || !panel->IsVisible()) return nullptr;
    // Indexed by the current tab's numeric value, so the names must stay in the order of that
    // enum.
    constexpr const char* kTabs[] = {"towers", "enemies", "worlds"};
    json rows = json::array();
    for (const CardsPanel::Row& row : CardsPanel::RowsOf(panel->CurrentTab())) {
        int found = 0;
        // Counts the different cards owned, not their copies: a row with counts 0, 3, 1, 0 gives
        // found 2 and slots 4.
        for (const CardType& card : row.cards) found += CardsManager::Get().GetCardCount(card) > 0 ? 1 : 0;
        rows.push_back({{"name", row.name}, {"found", found}, {"slots", static_cast<int>(row.cards.size())}});
    }
    json preview = nullptr;
    if (const auto& card = panel->Previewed()) {
        preview = CardJson(*card);
        preview["description"] = panel->PreviewDescription();
    }
    return {{"tab", kTabs[static_cast<int>(panel->CurrentTab())]}, {"rows", rows}, {"preview", preview}};
}

}  // namespace ok::app
