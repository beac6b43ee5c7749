/*
 * Works out what a card's level is worth, which world the card belongs to and whether an owned
 * card can be levelled up. Levels come from the fixed LevelRequirements table, while modifiers and
 * worlds of tower and enemy cards come from the balance document, with 1 and world 0 as the
 * answers before one has loaded. The badge is a stored result, not a live one: Init and
 * CardsManager::Save rescan the collection, and GetCardUpgradeReady only reads what the last scan
 * left.
 */
#include "cards/CardProps.h"

#include "core/SessionValue.h"

#include <algorithm>

#include "cards/CardsManager.h"
#include "cards/CardsBalance.h"
#include "config/GameConfig.h"

namespace ok {

// The level is used directly as the index: level 3 gives 10, and a level below 0 or above 9 gives
// 0.
uint64_t CardProps::CardUpgradeCostLegacy(int32_t level) {
    if (level < 0 || level >= static_cast<int32_t>(CardUpgradeCosts.size())) return 0;
    return CardUpgradeCosts[static_cast<std::size_t>(level)];
}

// The result points into the loaded balance document and is not a copy, so it must not be kept
// beyond that document.
const GameConfig::Card* CardProps::GetCard(int32_t index) {
    const GameConfig::Balance* balance = CardsBalance();
    if (balance == nullptr || index < 0 || static_cast<std::size_t>(index) >= balance->cards.size()) return nullptr;
    return &balance->cards[static_cast<std::size_t>(index)];
}

float CardProps::ValueOf(const GameConfig::Card& card, const CardType& cardType) { return card.GetMod(cardType); }

// Level 1 reads entry 0. A card at level 0 asks for entry −1, gets none and is worth 1.
float CardProps::Mod(const CardType& cardType, int32_t level) {
    if (cardType.Category() == CardCategory::Currency) return 1.0f;
    const GameConfig::Card* card = GetCard(level - 1);
    return card != nullptr ? ValueOf(*card, cardType) : 1.0f;
}

// With 11 copies at level 9 the requirements are 10 and 12, so progress is 1 of 2. Progress passes
// the goal when the copies allow several levels at once, and is negative when they fall short of
// the level already held.
void CardProps::GetProgress(int32_t count, int32_t level, int32_t& progress, int32_t& progressGoal) {
    if (level < 1 || level >= MaxLevel) {
        progress = 0;
        progressGoal = 0;
        return;
    }
    const auto index = static_cast<std::size_t>(level);
    progress = count - LevelRequirements[index - 1];
    progressGoal = LevelRequirements[index] - LevelRequirements[index - 1];
}

int32_t CardProps::GetMaxAvailableLevel(int32_t count) {
    // LevelRequirements ascends: the level is how many requirements the count meets.
    const auto met = std::upper_bound(LevelRequirements.begin(), LevelRequirements.end(), count);
    // upper_bound lets an exact count meet its requirement: 9 copies stop before the 10 and give
    // level 8, while 10 copies give level 9.
    return static_cast<int32_t>(met - LevelRequirements.begin());
}

bool CardProps::HasCards(EnemyType enemy) {
    if (IsMiniBoss(enemy)) return false;
    switch (enemy) {
        case EnemyType::Splitting_L2:
        case EnemyType::Splitting_L3:
        case EnemyType::Boss0Naked:
        case EnemyType::JetpackCookie:
        case EnemyType::BossAlien:
        case EnemyType::Raptor:
            return false;
        default:
            return static_cast<int32_t>(enemy) >= 0 && static_cast<int32_t>(enemy) < kEnemyTypeCount;
    }
}

// Tower unlocks are counted from 1 in the balance, so a world_unlock of 3 gives index 2. Worlds
// are searched in ascending order, which makes the first match the earliest world an enemy appears
// in; an enemy found in no wave gives 0, the same answer as the first world.
int32_t CardProps::GetWorldIndex(const CardType& cardType) {
    const GameConfig::Balance* balance = CardsBalance();
    const int32_t item = cardType.RawItemType();
    switch (cardType.Category()) {
        case CardCategory::Tower:
            if (balance == nullptr || item < 0 || static_cast<std::size_t>(item) >= balance->towers.size()) return 0;
            return balance->towers[static_cast<std::size_t>(item)].world_unlock - 1;
        case CardCategory::World:
            return item;
        case CardCategory::Enemy:
            if (balance == nullptr) return 0;
            for (std::size_t world = 0; world < balance->worlds.size() && world < kWorldCount; ++world) {
                for (const GameConfig::WaveData& wave : balance->worlds[world].waves) {
                    for (const GameConfig::WaveEnemyData& group : wave.enemies) {
                        if (static_cast<int32_t>(group.type) == item) return static_cast<int32_t>(world);
                    }
                }
            }
            return 0;
        case CardCategory::Currency:
            return 0;
    }
    return 0;
}

namespace {
WorldManager*& BoundWorldManager() {
    static SessionValue<WorldManager*> value{nullptr};
    return *value;
}
}  // namespace

WorldManager* CardProps::GetWorldManager() { return BoundWorldManager(); }

bool& CardProps::cardUpgradeReady() {
    static SessionValue<bool> value{false};
    return *value;
}

void CardProps::Init(WorldManager* worldManager) {
    BoundWorldManager() = worldManager;
    MasterIfCardUpgradeReady();
}

bool CardProps::UpdateIfCardUpgradeReady(std::span<const CardType> cardTypes) {
    const CardsManager& cards = CardsManager::Get();
    return std::any_of(cardTypes.begin(), cardTypes.end(), [&cards](const CardType& type) {
        const CardData* data = cards.GetCardData(type);
        // Level 50 must be left out before GetProgress, which reports 0 of 0 there and would count
        // as ready. Level 0 would pass the same way, but Load and AddCard lift any card with
        // copies to level 1.
        if (data == nullptr || data->count <= 0 || data->level == MaxLevel) return false;
        int32_t progress = 0;
        int32_t goal = 0;
        GetProgress(data->count, data->level, progress, goal);
        return progress >= goal;
    });
}

// Stops at the first card that is ready and clears the badge only after all three kinds have been
// searched. Currency cards are not looked at.
void CardProps::MasterIfCardUpgradeReady() {
    const CardsManager& cards = CardsManager::Get();
    for (int32_t e = 0; e < kEnemyTypeCount; ++e) {
        const auto enemy = static_cast<EnemyType>(e);
        if (HasCards(enemy) && UpdateIfCardUpgradeReady(cards.GetEnemyCards(enemy))) {
            cardUpgradeReady() = true;
            return;
        }
    }
    for (int32_t t = 0; t < kTowerTypeCount; ++t) {
        const auto tower = static_cast<TowerType>(t);
        if (HasCards(tower) && UpdateIfCardUpgradeReady(cards.GetTowerCards(tower))) {
            cardUpgradeReady() = true;
            return;
        }
    }
    for (int32_t w = 0; w < kWorldCount; ++w) {
        if (UpdateIfCardUpgradeReady(cards.GetWorldCards(static_cast<WorldType>(w)))) {
            cardUpgradeReady() = true;
            return;
        }
    }
    cardUpgradeReady() = false;
}

void CardProps::ResetForTests() {
    BoundWorldManager() = nullptr;
    cardUpgradeReady() = false;
}

}  // namespace ok
