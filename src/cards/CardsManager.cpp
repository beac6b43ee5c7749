/*
 * Keeps the player's cards as a list of records, with an index from each card to its place in the
 * list. Loading, new copies and level-ups go through GetOrCreateCardData, which keeps list and
 * index in step and calls ModsChanged, because the modifier tables are derived from the card
 * levels. AddCard and AddLevel change memory only and leave saving to the caller, while
 * UpgradeCard saves by itself. The world catalogues are filled in the constructor, so the enemy
 * cards in them depend on the balance document loaded at the first Get.
 */
#include "cards/CardsManager.h"

#include "core/SessionSlot.h"

#include <algorithm>
#include <memory>

#include "cards/CardProps.h"
#include "cards/CardsBalance.h"
#include "cards/CardsData.h"
#include "cards/ICardsPurse.h"
#include "core/SessionValue.h"
#include "cards/CurrencyCardType.h"
#include "cards/EnemyCardType.h"
#include "cards/TowerCardType.h"
#include "cards/WorldCardType.h"
#include "config/GameConfig.h"
#include "config/GameConfigManager.h"
#include "platform/Log.h"

namespace ok {

namespace {

std::unique_ptr<CardsManager>& Instance() {
    static SessionSlot<CardsManager> slot;
    return *slot;
}

// One group in any wave is enough, so an enemy can stand in the catalogues of several worlds. The
// draw later narrows it to the first of them.
bool WavesContain(const GameConfig::World& world, EnemyType enemy) {
    for (const GameConfig::WaveData& wave : world.waves) {
        for (const GameConfig::WaveEnemyData& group : wave.enemies) {
            if (group.type == enemy) return true;
        }
    }
    return false;
}

}  // namespace

CardsManager& CardsManager::Get() {
    auto& instance = Instance();
    if (!instance) instance.reset(new CardsManager());
    return *instance;
}

// Cards not yet saved are lost, and references from an earlier Get are dead. The next Get builds
// new catalogues from the balance loaded by then.
void CardsManager::ResetInstance() { Instance().reset(); }

CardsManager::CardsManager() {
    for (int32_t w = 0; w < kWorldCount; ++w) GetCards(static_cast<WorldType>(w), worldCards_[static_cast<std::size_t>(w)]);
}

// Without storage the collection in memory is left untouched. With storage it is emptied first, so
// a missing document leaves no cards and no paid claims.
void CardsManager::Load() {
    if (!localStorage_) return;
    cards_.clear();
    index_.clear();
    ModsChanged();
    chestClaimsPaid_ = {};
    std::optional<CardsData> data = localStorage_->Load<CardsData>(DataFilename);
    if (!data) return;
    // The saved list may be shorter or longer than the number of worlds: missing entries stay 0
    // and extra ones are dropped.
    for (std::size_t w = 0; w < data->chest_claims_paid.size() && w < chestClaimsPaid_.size(); ++w)
        chestClaimsPaid_[w] = std::max(0, data->chest_claims_paid[w]);
    for (const CardData& stored : data->cards) {
        std::optional<CardType> type = CardType::FromRaw(stored.cardCategory, stored.itemType, stored.itemPropertyType);
        // A category the game never wrote, or the same card twice: keep the first sound record.
        if (!type || index_.contains(*type)) continue;
        CardData& card = GetOrCreateCardData(*type);
        card.count = std::clamp(stored.count, 0, CardProps::MaxCardCount);
        card.level = std::clamp(stored.level, 0, CardProps::MaxLevel);
        // Keeps the rule that a card with copies is at least level 1, as AddCard does for a first
        // copy. A saved level above what the copies allow is kept; CanUpgrade then refuses until
        // the copies catch up.
        if (card.count > 0) card.level = std::max(card.level, 1);
    }
}

// Cards and paid chest claims go out in one document, which keeps them consistent with each other.
// The badge is refreshed last, and not at all when there is no storage.
void CardsManager::Save() {
    if (!localStorage_) return;
    CardsData data;
    data.version = DataVersion;
    data.cards = cards_;
    data.chest_claims_paid.assign(chestClaimsPaid_.begin(), chestClaimsPaid_.end());
    localStorage_->Save(DataFilename, data);
    CardProps::MasterIfCardUpgradeReady();
}

// Clears the cards in memory only: the paid chest claims stay, and the stored document keeps its
// cards until the next Save.
void CardsManager::Reset() {
    cards_.clear();
    index_.clear();
    ModsChanged();
}

int32_t CardsManager::ChestClaimsPaid(WorldType world) const {
    // A negative world becomes a huge unsigned number, so the one comparison below covers both
    // ends.
    const auto w = static_cast<std::size_t>(world);
    return w < chestClaimsPaid_.size() ? chestClaimsPaid_[w] : 0;
}

void CardsManager::SetChestClaimsPaid(WorldType world, int32_t entries) {
    const auto w = static_cast<std::size_t>(world);
    if (w < chestClaimsPaid_.size()) chestClaimsPaid_[w] = std::max(0, entries);
}

// The pointer goes into the list and is good only until a new card is added or the list is
// cleared.
const CardData* CardsManager::GetCardData(const CardType& cardType) const {
    auto it = index_.find(cardType);
    return it == index_.end() ? nullptr : &cards_[it->second];
}

// The reference has the same short life as the pointer from GetCardData, since adding another card
// can move the list. The index stores positions rather than addresses, so such a move does not
// harm it.
CardData& CardsManager::GetOrCreateCardData(const CardType& cardType) {
    // The caller may change the card through the reference.
    ModsChanged();
    // The size before the push is the place the new record will take. For a card already known,
    // try_emplace changes nothing and gives its old place.
    auto [it, inserted] = index_.try_emplace(cardType, cards_.size());
    if (inserted) {
        cards_.push_back(CardData{static_cast<int32_t>(cardType.Category()), cardType.RawItemType(),
                                  cardType.RawPropertyType(), 0, 0});
    }
    return cards_[it->second];
}

int32_t CardsManager::GetCardCount(const CardType& cardType) const {
    const CardData* data = GetCardData(cardType);
    return data == nullptr ? 0 : data->count;
}

int32_t CardsManager::GetCardLevel(const CardType& cardType) const {
    const CardData* data = GetCardData(cardType);
    return data == nullptr ? 0 : data->level;
}

// Returned by reference so that the purse can be set through it. It may be null, which AddCard and
// UpgradeCard both test for.
ICardsPurse*& CardsManager::purse() {
    static SessionValue<ICardsPurse*> value{nullptr};
    return *value;
}

// Currency is paid before the copy limit is checked, so a rainbow cookie card already at 400
// copies still pays its 10. Past the limit the count stays and OnCardAdded is not raised.
void CardsManager::AddCard(const CardType& cardType) {
    if (cardType.Category() == CardCategory::Currency) {
        switch (static_cast<CurrencyType>(cardType.RawItemType())) {
            case CurrencyType::HardCurrency:
                if (ICardsPurse* wallet = purse()) {
                    wallet->AddRainbowCookies(CardProps::HardCurrencyPerCard);
                } else {
                    Log::Warning("CardsManager: no purse to receive rainbow cookies.");
                }
                break;
            case CurrencyType::Cupcakes:
                // The warning covers both a missing purse and a purse whose AddCupcakes returns
                // false.
                if (ICardsPurse* wallet = purse(); wallet == nullptr || !wallet->AddCupcakes(CardProps::CupcakesPerCard)) {
                    Log::Warning("CardsManager: no world manager to receive cupcakes.");
                }
                break;
            case CurrencyType::Puzzle:
                break;
        }
    }
    CardData& card = GetOrCreateCardData(cardType);
    if (card.count >= CardProps::MaxCardCount) return;
    card.count += 1;
    card.level = std::max(card.level, 1);
    // Called again after the change and before the listeners, so that a listener asking for a
    // modifier does not get one from the old level.
    ModsChanged();
    OnCardAdded.Invoke(cardType);
}

// Does not look at the copies; UpgradeCard checks them first through CanUpgrade. Called for a card
// without a record, it creates one at level 1 with 0 copies.
void CardsManager::AddLevel(const CardType& cardType) {
    CardData& card = GetOrCreateCardData(cardType);
    card.level = std::min(card.level + 1, CardProps::MaxLevel);
    ModsChanged();
}

// Payment comes before the level, and saving comes last so that the new level is stored. As
// CardUpgradeCost is 0, an upgrade also goes through without a purse.
bool CardsManager::UpgradeCard(const CardType& cardType) {
    if (!CanUpgrade(cardType)) return false;
    const uint64_t cost = CardProps::CardUpgradeCost(GetCardLevel(cardType));
    if (ICardsPurse* wallet = purse()) {
        wallet->PayRainbowCookies(cost);
    } else if (cost > 0) {
        Log::Warning("CardsManager: no purse to pay the card's upgrade from.");
        return false;
    }
    AddLevel(cardType);
    Save();
    return true;
}

// 12 copies allow level 10, so a card at level 9 can rise and one at level 10 cannot. At level 50
// the answer is false, as the requirements end there.
bool CardsManager::CanUpgrade(const CardType& cardType) const {
    const CardData* data = GetCardData(cardType);
    return data != nullptr && data->level < CardProps::GetMaxAvailableLevel(data->count);
}

float CardsManager::GetMod(const CardType& cardType) const {
    const CardData* data = GetCardData(cardType);
    return data == nullptr ? 1.0f : CardProps::Mod(cardType, data->level);
}

// Fills both tables in one pass, whichever modifier was asked for. The row of an enemy that shares
// another kind's cards holds that kind's value, and an enemy without any holds 1.
void CardsManager::MakeModTables() const {
    mods_.config = GameConfigManager::SharedGameConfig();
    for (int t = 0; t < kTowerTypeCount; ++t) {
        for (int p = 0; p < kItemProperties; ++p) {
            mods_.tower[ModRow(t, kTowerTypeCount, p)] =
                GetMod(TowerCardType(static_cast<TowerType>(t), static_cast<TowerPropertyType>(p)));
        }
    }
    for (int e = 0; e < kEnemyTypeCount; ++e) {
        const std::optional<EnemyType> kind = EnemyCardKind(static_cast<EnemyType>(e));
        for (int p = 0; p < kItemProperties; ++p) {
            mods_.enemy[ModRow(e, kEnemyTypeCount, p)] =
                kind ? GetMod(EnemyCardType(*kind, static_cast<EnemyPropertyType>(p))) : 1.0f;
        }
    }
    // Set last, once every row has been written.
    mods_.current = true;
}

// A tower or property that falls outside the table is answered straight from its card, without
// rebuilding anything.
float CardsManager::TowerModAfresh(TowerType tower, TowerPropertyType property) const {
    const std::size_t row = ModRow(static_cast<int>(tower), kTowerTypeCount, static_cast<int>(property));
    if (row >= mods_.tower.size()) return GetMod(TowerCardType(tower, property));
    MakeModTables();
    return mods_.tower[row];
}

// Names the kind whose cards act on this enemy. The later stages of a splitting enemy use the
// cards of the first, and a raptor uses those of the fossil, so upgrades carry over to what those
// enemies turn into.
std::optional<EnemyType> CardsManager::EnemyCardKind(EnemyType enemy) {
    switch (enemy) {
        case EnemyType::Splitting_L2:
        case EnemyType::Splitting_L3:
            return EnemyType::Splitting;
        case EnemyType::Raptor:
            return EnemyType::Fossil;
        case EnemyType::Splitting_L2_MINIBOSS:
        case EnemyType::Splitting_L3_MINIBOSS:
            return EnemyType::Splitting_MINIBOSS;
        case EnemyType::Raptor_MINIBOSS:
            return EnemyType::Fossil_MINIBOSS;
        case EnemyType::Boss0Naked:
        case EnemyType::BossAlien:
            return std::nullopt;
        default:
            return enemy;
    }
}

float CardsManager::EnemyModAfresh(EnemyType enemy, EnemyPropertyType property) const {
    const std::size_t row = ModRow(static_cast<int>(enemy), kEnemyTypeCount, static_cast<int>(property));
    if (row >= mods_.enemy.size()) {
        const std::optional<EnemyType> kind = EnemyCardKind(enemy);
        return kind ? GetMod(EnemyCardType(*kind, property)) : 1.0f;
    }
    MakeModTables();
    return mods_.enemy[row];
}

float CardsManager::GetWorldMod(WorldType world, WorldPropertyType property) const {
    return GetMod(WorldCardType(world, property));
}

// Lists the records in the order they were first created. A record with 0 copies is included,
// which is why UpdateIfCardUpgradeReady tests the count.
std::vector<CardType> CardsManager::GetTowerCards(TowerType tower) const {
    std::vector<CardType> owned;
    for (const CardData& card : cards_) {
        if (card.cardCategory == static_cast<int32_t>(CardCategory::Tower) && card.itemType == static_cast<int32_t>(tower))
            owned.push_back(TowerCardType(tower, static_cast<TowerPropertyType>(card.itemPropertyType)));
    }
    return owned;
}

std::vector<CardType> CardsManager::GetEnemyCards(EnemyType enemy) const {
    std::vector<CardType> owned;
    for (const CardData& card : cards_) {
        if (card.cardCategory == static_cast<int32_t>(CardCategory::Enemy) && card.itemType == static_cast<int32_t>(enemy))
            owned.push_back(EnemyCardType(enemy, static_cast<EnemyPropertyType>(card.itemPropertyType)));
    }
    return owned;
}

std::vector<CardType> CardsManager::GetWorldCards(WorldType world) const {
    std::vector<CardType> owned;
    for (const CardData& card : cards_) {
        if (card.cardCategory == static_cast<int32_t>(CardCategory::World) && card.itemType == static_cast<int32_t>(world))
            owned.push_back(WorldCardType(world, static_cast<WorldPropertyType>(card.itemPropertyType)));
    }
    return owned;
}

// Every property card of the item must be at level 50: three for a tower or an enemy, twelve for a
// world. A card without a record counts as level 0, so one missing card makes the answer false.
bool CardsManager::IsItemMaxed(CardCategory category, int32_t rawItemType) const {
    auto maxed = [this](const CardType& type) { return GetCardLevel(type) >= CardProps::MaxLevel; };
    switch (category) {
        case CardCategory::Tower:
            for (int32_t p = 0; p < CardProps::ItemCardsCount; ++p)
                if (!maxed(TowerCardType(static_cast<TowerType>(rawItemType), static_cast<TowerPropertyType>(p)))) return false;
            return true;
        case CardCategory::Enemy:
            for (int32_t p = 0; p < CardProps::ItemCardsCount; ++p)
                if (!maxed(EnemyCardType(static_cast<EnemyType>(rawItemType), static_cast<EnemyPropertyType>(p)))) return false;
            return true;
        case CardCategory::World:
            for (int32_t p = 0; p < kWorldPropertyCount; ++p)
                if (!maxed(WorldCardType(static_cast<WorldType>(rawItemType), static_cast<WorldPropertyType>(p)))) return false;
            return true;
        case CardCategory::Currency:
            return false;
    }
    return false;
}

// Appends to the list without clearing it. Without a balance document the enemy cards are left out
// and the rest is still listed.
void CardsManager::GetCards(WorldType world, std::vector<CardType>& list) {
    for (int32_t t = 0; t < kTowerTypeCount; ++t) {
        const auto tower = static_cast<TowerType>(t);
        if (!CardProps::HasCards(tower)) continue;
        for (int32_t p = 0; p < CardProps::ItemCardsCount; ++p) list.push_back(TowerCardType(tower, static_cast<TowerPropertyType>(p)));
    }
    const GameConfig::Balance* balance = CardsBalance();
    const auto worldIndex = static_cast<std::size_t>(world);
    if (balance != nullptr && worldIndex < balance->worlds.size()) {
        for (int32_t e = 0; e < kEnemyTypeCount; ++e) {
            const auto enemy = static_cast<EnemyType>(e);
            if (!CardProps::HasCards(enemy) || !WavesContain(balance->worlds[worldIndex], enemy)) continue;
            for (int32_t p = 0; p < CardProps::ItemCardsCount; ++p) list.push_back(EnemyCardType(enemy, static_cast<EnemyPropertyType>(p)));
        }
    }
    // Each catalogue holds the world cards of all worlds, not just its own. PoolsFor cuts the
    // world row down to the world played, but they all count in the first pick for a puzzle row.
    for (int32_t w = 0; w < kWorldCount; ++w) {
        for (int32_t p = 0; p < kWorldPropertyCount; ++p)
            list.push_back(WorldCardType(static_cast<WorldType>(w), static_cast<WorldPropertyType>(p)));
    }
    list.push_back(CurrencyCardType(CurrencyType::HardCurrency));
    list.push_back(CurrencyCardType(CurrencyType::Cupcakes));
    for (int32_t t = 0; t < kTowerTypeCount; ++t) {
        const auto tower = static_cast<TowerType>(t);
        if (CardProps::HasCards(tower)) list.push_back(CurrencyCardType::Puzzle(tower));
    }
}

const std::vector<CardType>& CardsManager::WorldCards(WorldType world) const {
    // A lasting empty list, so that a world outside the range can also be answered by reference.
    static const std::vector<CardType> kNone;
    const auto index = static_cast<std::size_t>(world);
    return index < worldCards_.size() ? worldCards_[index] : kNone;
}

}  // namespace ok
