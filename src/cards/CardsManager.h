#pragma once
// The player's card collection: copies and chosen levels per card type, the modifier every
// card gives, and each world's catalogue of cards that chests can hold. Saved as "data2".
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "cards/CardData.h"
#include "cards/CardEnums.h"
#include "cards/CardType.h"
#include "config/GameConfigManager.h"
#include "config/Types.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "persistence/LocalStorage.h"

namespace ok {

class ICardsPurse;

class CardsManager {
public:
    static constexpr int32_t DataVersion = 1;
    static constexpr const char* DataFilename = "data2";

    // Made on first use, once the balance document is loaded (the catalogues read its waves).
    static CardsManager& Get();
    // Drops the instance; the next Get() builds a fresh one (tests, a new balance document).
    static void ResetInstance();

    using CardData = ok::CardData;

    // Raised after every AddCard that counted a copy.
    Event<const CardType&> OnCardAdded;

    void SetStorage(LocalStorage storage) { localStorage_ = std::move(storage); }
    // Where currency cards pay out and upgrades are paid from; wired by the session.
    static ICardsPurse*& purse();
    // Without a storage both do nothing.
    void Load();
    void Save();
    // Empties the collection (developer tools).
    void Reset();

    const CardData* GetCardData(const CardType& cardType) const;
    CardData& GetOrCreateCardData(const CardType& cardType);
    int32_t GetCardCount(const CardType& cardType) const;
    int32_t GetCardLevel(const CardType& cardType) const;

    // One more copy; currency cards pay their currency first, even when the count is full.
    void AddCard(const CardType& cardType);
    // The player's upgrade: one level up, never above the maximum.
    void AddLevel(const CardType& cardType);
    // The upgrade button is offered while the copies allow a higher level.
    bool CanUpgrade(const CardType& cardType) const;
    // What pressing the upgrade button does to the collection: pays the (free) upgrade price,
    // one level up and saves. False, changing nothing, when no upgrade is available.
    bool UpgradeCard(const CardType& cardType);

    // 1 for a card the player does not own.
    float GetMod(const CardType& cardType) const;
    float GetTowerMod(TowerType tower, TowerPropertyType property) const {
        const auto row = ModRow(static_cast<int>(tower), kTowerTypeCount, static_cast<int>(property));
        return row < mods_.tower.size() && ModsCurrent() ? mods_.tower[row] : TowerModAfresh(tower, property);
    }
    // Splitting pieces use the splitting card, raptors the fossil card; the naked bosses are unmodified.
    float GetEnemyMod(EnemyType enemy, EnemyPropertyType property) const {
        const auto row = ModRow(static_cast<int>(enemy), kEnemyTypeCount, static_cast<int>(property));
        return row < mods_.enemy.size() && ModsCurrent() ? mods_.enemy[row] : EnemyModAfresh(enemy, property);
    }
    float GetWorldMod(WorldType world, WorldPropertyType property) const;

    std::vector<CardType> GetTowerCards(TowerType tower) const;
    std::vector<CardType> GetEnemyCards(EnemyType enemy) const;
    std::vector<CardType> GetWorldCards(WorldType world) const;

    // Every card of the item at the highest level (three for a tower or enemy, twelve for a world).
    bool IsItemMaxed(CardCategory category, int32_t rawItemType) const;

    // Appends a world's catalogue: towers, the world's enemies, every world card, currencies.
    static void GetCards(WorldType world, std::vector<CardType>& list);
    const std::vector<CardType>& WorldCards(WorldType world) const;

    // `count` cards for a chest opened in worlds.front(), weighted by the drop rates; duplicates
    // allowed. Enemy and world cards only come from the world being played; the first puzzle
    // pieces follow the fixed sequence. Empty when no world is given.
    std::vector<CardType> GetRandomCards(int32_t count, std::span<const WorldType> worlds, Random& random = Random::Shared());
    // The next piece of the fixed sequence (counted in the preferences, saved by the caller
    // with the chest's cards), or none once all nine are out.
    std::optional<CardType> GetRiggedPuzzleCard();

    // How many entries of a world's claim record have had their chest paid (see CardsData).
    [[nodiscard]] int32_t ChestClaimsPaid(WorldType world) const;
    void SetChestClaimsPaid(WorldType world, int32_t entries);

    // Owned cards in the order they were first collected (also the saved order).
    const std::vector<CardData>& Cards() const { return cards_; }

    // The card whose modifier an enemy kind reads; none for a kind that is never modified.
    static std::optional<EnemyType> EnemyCardKind(EnemyType enemy);

private:
    CardsManager();

    // Towers and enemies ask for their modifiers many times a frame; the answers are kept in
    // flat tables, made again after any change to the collection or a new balance document.
    static constexpr int kItemProperties = 3;
    struct ModTables {
        // Held so that a newer document never shares the address the tables were made from.
        std::shared_ptr<const GameConfig::Root> config;
        std::array<float, static_cast<std::size_t>(kTowerTypeCount) * kItemProperties> tower{};
        std::array<float, static_cast<std::size_t>(kEnemyTypeCount) * kItemProperties> enemy{};
        bool current = false;
    };
    bool ModsCurrent() const { return mods_.current && mods_.config.get() == GameConfigManager::GameConfig(); }
    void ModsChanged() { mods_.current = false; }
    // The tables' row of an item's property; past the end for values outside the enumerations.
    static std::size_t ModRow(int item, int items, int property) {
        if (item < 0 || item >= items || property < 0 || property >= kItemProperties) return SIZE_MAX;
        return static_cast<std::size_t>(item * kItemProperties + property);
    }
    // Makes the tables again when they are out of date, then answers from them (or from the
    // collection, for values outside the enumerations).
    float TowerModAfresh(TowerType tower, TowerPropertyType property) const;
    float EnemyModAfresh(EnemyType enemy, EnemyPropertyType property) const;
    void MakeModTables() const;

    std::vector<CardData> cards_;
    std::unordered_map<CardType, std::size_t> index_;
    std::array<std::vector<CardType>, kWorldCount> worldCards_;
    std::array<int32_t, kWorldCount> chestClaimsPaid_{};
    std::optional<LocalStorage> localStorage_;
    mutable ModTables mods_;
};

}  // namespace ok
