#include "battle/ChestGrants.h"

#include <algorithm>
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

// Adds the cards of the chest claims from the first unpaid entry up to (not with) entry `end`.
int AddUnpaidClaims(WorldType world, int32_t end) {
    const RewardsManager& rewards = RewardsManager::Get();
    const auto& claims = rewards.ClaimedRewards().claimed_items;
    int granted = 0;
    for (int32_t i = std::min(CardsManager::Get().ChestClaimsPaid(world), end); i < end; ++i) {
        const std::optional<RewardItem> reward = rewards.GetRewardItem(claims[static_cast<std::size_t>(i)].wave_number, true);
        if (!reward || reward->GetItemType() != ItemType::Chest) continue;
        AddChestCards(static_cast<ChestType>(reward->SubType()), world);
        ++granted;
    }
    return granted;
}

}  // namespace

std::vector<CardType> ChestGrants::Grant(ChestType chest, WorldType world, ChestSource source) {
    std::vector<CardType> drawn = AddChestCards(chest, world);
    SaveCards();
    ShowOpening(chest, drawn, source);
    return drawn;
}

bool ChestGrants::GrantClaimedChest(ChestType chest, WorldType world) {
    // The claim is the record's last entry; earlier ones still unpaid (a stop before their cards
    // were saved) are paid with it, so marking them all paid skips none.
    std::vector<CardType> drawn = AddChestCards(chest, world);
    if (RewardsManager::Get().WorldIndex() == static_cast<int>(world)) {
        const int32_t entries = ClaimEntries();
        AddUnpaidClaims(world, entries - 1);
        CardsManager::Get().SetChestClaimsPaid(world, entries);
    }
    SaveCards();
    ShowOpening(chest, std::move(drawn), ChestSource::None);
    return true;
}

int ChestGrants::PayClaimedChests(WorldType world) {
    RewardsManager& rewards = RewardsManager::Get();
    if (rewards.WorldIndex() != static_cast<int>(world)) return 0;
    CardsManager& cards = CardsManager::Get();
    const int32_t entries = ClaimEntries();
    if (cards.ChestClaimsPaid(world) == entries) return 0;
    const int granted = AddUnpaidClaims(world, entries);
    cards.SetChestClaimsPaid(world, entries);
    SaveCards();
    if (granted > 0) {
        Log::Info("Granted " + std::to_string(granted) + " chest(s) claimed in world " + std::to_string(static_cast<int>(world) + 1) +
                  " before their cards were added");
    }
    return granted;
}

}  // namespace ok
