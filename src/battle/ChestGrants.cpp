#include "battle/ChestGrants.h"

#include <array>
#include <string>

#include "cards/CardProps.h"
#include "cards/CardsManager.h"
#include "economy/rewards/RewardsManager.h"
#include "engine/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "ui/UIManager.h"

namespace ok {
namespace {

std::vector<CardType> AddChestCards(ChestType chest, WorldType world) {
    CardsManager& cards = CardsManager::Get();
    const std::array<WorldType, 1> worlds{world};
    std::vector<CardType> drawn = cards.GetRandomCards(CardProps::GetCardsCount(chest), worlds);
    for (const CardType& card : drawn) cards.AddCard(card);
    return drawn;
}

// The fixed puzzle sequence's counter first: a stop between the two saves can then skip a
// piece of the sequence but never hand one out twice.
void SaveCards() {
    Preferences::Get().Save();
    CardsManager::Get().Save();
}

void ShowOpening(ChestType chest, std::vector<CardType> cards, ChestSource source) {
    auto* opening = dynamic_cast<ChestOpening*>(UIManager::Get().GetChestOpening());
    if (opening == nullptr) return;
    opening->chestType = chest;
    opening->cardTypes = std::move(cards);
    opening->sourcePopup = source;
    opening->Show();
}

int32_t ClaimEntries() { return static_cast<int32_t>(RewardsManager::Get().ClaimedRewards().claimed_items.size()); }

}  // namespace

std::vector<CardType> ChestGrants::Grant(ChestType chest, WorldType world, ChestSource source) {
    std::vector<CardType> drawn = AddChestCards(chest, world);
    SaveCards();
    ShowOpening(chest, drawn, source);
    return drawn;
}

bool ChestGrants::GrantClaimedChest(ChestType chest, WorldType world) {
    // Earlier claims still unpaid (a stop before their cards were saved) are paid first, so the
    // count below never skips one.
    PayClaimedChests(world);
    std::vector<CardType> drawn = AddChestCards(chest, world);
    if (RewardsManager::Get().WorldIndex() == static_cast<int>(world)) CardsManager::Get().SetChestClaimsPaid(world, ClaimEntries());
    SaveCards();
    ShowOpening(chest, std::move(drawn), ChestSource::None);
    return true;
}

int ChestGrants::PayClaimedChests(WorldType world) {
    RewardsManager& rewards = RewardsManager::Get();
    if (rewards.WorldIndex() != static_cast<int>(world)) return 0;
    CardsManager& cards = CardsManager::Get();
    const auto& claims = rewards.ClaimedRewards().claimed_items;
    const int32_t entries = ClaimEntries();
    const int32_t paid = std::min(cards.ChestClaimsPaid(world), entries);
    if (paid == entries && cards.ChestClaimsPaid(world) == entries) return 0;
    int granted = 0;
    for (int32_t i = paid; i < entries; ++i) {
        const int wave = claims[static_cast<std::size_t>(i)].wave_number;
        const std::optional<RewardItem> reward = rewards.GetRewardItem(wave, true);
        if (!reward || reward->GetItemType() != ItemType::Chest) continue;
        AddChestCards(static_cast<ChestType>(reward->SubType()), world);
        ++granted;
    }
    cards.SetChestClaimsPaid(world, entries);
    SaveCards();
    if (granted > 0) {
        Log::Info("Granted " + std::to_string(granted) + " chest(s) claimed in world " + std::to_string(static_cast<int>(world) + 1) +
                  " before their cards were added");
    }
    return granted;
}

}  // namespace ok
