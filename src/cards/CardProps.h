#pragma once
// The rules and tables of cards: copies needed per level, what a level is worth, which world a
// card belongs to, and whether some card can be levelled up right now (the cards badge).
#include <array>
#include <cstdint>
#include <span>

#include "cards/CardType.h"
#include "config/Types.h"

namespace ok {

class WorldManager;
namespace GameConfig {
struct Card;
}

class CardProps {
public:
    static constexpr int32_t ItemCardsCount = 3;
    static constexpr int32_t MaxLevel = 50;
    static constexpr uint64_t HardCurrencyPerCard = 10;
    static constexpr int32_t CupcakesPerCard = 5;
    static constexpr int32_t PuzzlePiecesPerCard = 1;
    static constexpr uint64_t LootBoxSmallCost = 35;
    static constexpr uint64_t LootBoxMediumCost = 100;
    static constexpr uint64_t LootBoxLargeCost = 280;

    // Total copies needed for levels 1 to 50.
    static constexpr std::array<int32_t, MaxLevel> LevelRequirements{
        1,   2,   3,   4,   5,   6,   7,   8,   10,  12,  14,  17,  20,  23,  26,  30,  34,
        38,  42,  47,  52,  57,  62,  68,  74,  80,  87,  94,  102, 110, 118, 127, 136, 146,
        156, 167, 178, 190, 202, 215, 229, 244, 260, 277, 295, 314, 334, 355, 377, 400};
    static constexpr int32_t MaxCardCount = LevelRequirements.back();

    // What upgrades cost before they became free; only the refund of old upgrades reads them.
    static constexpr std::array<uint64_t, 10> CardUpgradeCosts{0, 3, 5, 10, 20, 30, 45, 60, 80, 100};
    static uint64_t CardUpgradeCostLegacy(int32_t level);
    // Upgrades are free: the copies are the price. Refunded old upgrades would otherwise be
    // charged a second time (see CardUpgradeCostLegacy).
    static constexpr uint64_t CardUpgradeCost(int32_t /*level*/) { return 0; }

    // --- Chests ---
    // Cards per chest: 3, 10 or 30; 0 (logged) for a size that does not exist.
    static int32_t GetCardsCount(ChestType chest);
    // The card categories a draw lands on, in the order of their cumulative thresholds.
    enum class DropRateCategory : int32_t { Enemy = 0, HardCurrency = 1, World = 2, Cupcakes = 3, Tower = 4, Puzzle = 5 };
    static constexpr int kDropRateCategoryCount = 6;
    // A draw r in [0, 1] lands on the first row whose threshold is above it; the puzzle row
    // takes the rest, 1 included.
    static constexpr std::array<float, kDropRateCategoryCount> DropRates{0.30f, 0.35f, 0.65f, 0.75f, 0.95f, 1.0f};
    static DropRateCategory DropRowOf(float r);
    // Whether a card belongs to a drop row (its category, and its currency for the currency rows).
    static bool MatchesRow(const CardType& cardType, DropRateCategory row);
    // The first nine puzzle pieces a player draws, in order: an early mixer, then the pin,
    // the icing gun and the mortar, the gatling last.
    static constexpr int32_t RiggedPuzzleCardsCount = 9;
    static const std::array<CardType, RiggedPuzzleCardsCount>& RiggedPuzzleCards();
    // The preference counting how many of them have been handed out.
    static constexpr const char* RiggedCardsCollectedKey = "RiggedCardsCollected";

    // The value of a card of this level: its property in balance entry cards[level − 1];
    // 1 for a level without an entry and for currency cards.
    static float Mod(const CardType& cardType, int32_t level);
    // Balance entry cards[index], or none.
    static const GameConfig::Card* GetCard(int32_t index);
    // The value one balance entry gives a card's property; 1 for currency cards.
    static float ValueOf(const GameConfig::Card& card, const CardType& cardType);

    // Progress from the chosen level towards the next; both 0 at level 0 and at 50.
    static void GetProgress(int32_t count, int32_t level, int32_t& progress, int32_t& progressGoal);
    // The highest level the copies allow; 0 without copies.
    static int32_t GetMaxAvailableLevel(int32_t count);

    // The world whose chests hold this card.
    static int32_t GetWorldIndex(const CardType& cardType);

    // Enemy kinds that have no cards of their own.
    static bool HasCards(EnemyType enemy);
    // Tower kinds that have cards: every kind but the retired one.
    static bool HasCards(TowerType tower) { return tower != TowerType::FastForward_Deprecated; }

    // Battle start: remembers where cupcakes go and refreshes the badge.
    static void Init(WorldManager* worldManager);
    static WorldManager* GetWorldManager();

    // Looks through enemy, tower and world cards for one that can be levelled now.
    static void MasterIfCardUpgradeReady();
    static bool UpdateIfCardUpgradeReady(std::span<const CardType> cardTypes);
    static bool GetCardUpgradeReady() { return cardUpgradeReady(); }
    // The cards badge, held by the game session for the battle being played.
    static bool& cardUpgradeReady();

    // Back to the state before Init (tests).
    static void ResetForTests();
};

}  // namespace ok
