// Modifier lookups, the enemy kind mapping and the world catalogues.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>

#include "cards/CurrencyCardType.h"
#include "cards/EnemyCardType.h"
#include "cards/TowerCardType.h"
#include "cards/WorldCardType.h"
#include "support/EconomyWorld.h"

namespace ok {
namespace {

// Each test starts from an economy world and asks the cards singleton; world must stay declared
// first so that it is set up before the singleton is fetched.
class CardModifiersTest : public testing::Test {
protected:
    test::EconomyWorld world;
    CardsManager& cards = CardsManager::Get();
};

TEST_F(CardModifiersTest, EveryModifierIsOneUntilTheCardIsOwned) {
    // 1 is the neutral factor: callers can multiply by a modifier without first asking whether the
    // card is owned.
    for (int t = 0; t < kTowerTypeCount; ++t)
        for (int p = 0; p < 3; ++p)
            EXPECT_FLOAT_EQ(cards.GetTowerMod(static_cast<TowerType>(t), static_cast<TowerPropertyType>(p)), 1.0f);
    for (int e = 0; e < kEnemyTypeCount; ++e)
        for (int p = 0; p < 3; ++p)
            EXPECT_FLOAT_EQ(cards.GetEnemyMod(static_cast<EnemyType>(e), static_cast<EnemyPropertyType>(p)), 1.0f);
    for (int w = 0; w < kWorldCount; ++w)
        for (int p = 0; p < kWorldPropertyCount; ++p)
            EXPECT_FLOAT_EQ(cards.GetWorldMod(static_cast<WorldType>(w), static_cast<WorldPropertyType>(p)), 1.0f);
}

TEST_F(CardModifiersTest, EachCardModifiesOnlyItsOwnItemAndProperty) {
    // One copy puts a card at level 1, worth 1.1. The checks then vary one thing at a time, the
    // property or the item, and each neighbour must still read 1.
    cards.AddCard(TowerCardType(TowerType::Toaster, TowerPropertyType::UpgradeCost));
    cards.AddCard(WorldCardType(WorldType::World2, WorldPropertyType::Vacation));
    EXPECT_FLOAT_EQ(cards.GetTowerMod(TowerType::Toaster, TowerPropertyType::UpgradeCost), 1.1f);
    EXPECT_FLOAT_EQ(cards.GetTowerMod(TowerType::Toaster, TowerPropertyType::Range), 1.0f);
    EXPECT_FLOAT_EQ(cards.GetTowerMod(TowerType::Mixer, TowerPropertyType::UpgradeCost), 1.0f);
    EXPECT_FLOAT_EQ(cards.GetWorldMod(WorldType::World2, WorldPropertyType::Vacation), 1.1f);
    EXPECT_FLOAT_EQ(cards.GetWorldMod(WorldType::World1, WorldPropertyType::Vacation), 1.0f);
    EXPECT_FLOAT_EQ(cards.GetWorldMod(WorldType::World2, WorldPropertyType::Lockbox), 1.0f);
}

TEST_F(CardModifiersTest, EnemyKindsReadTheCardTheyBelongTo) {
    // Four cards, each for another rule: one shared by two kinds, one for the splitting family,
    // one for its miniboss family, and one for a kind that ignores its card.
    cards.AddCard(EnemyCardType(EnemyType::Fossil, EnemyPropertyType::Health));
    cards.AddCard(EnemyCardType(EnemyType::Splitting, EnemyPropertyType::Speed));
    cards.AddCard(EnemyCardType(EnemyType::Splitting_MINIBOSS, EnemyPropertyType::Reward));
    cards.AddCard(EnemyCardType(EnemyType::Boss0Naked, EnemyPropertyType::Health));

    struct Case {
        EnemyType enemy;
        EnemyPropertyType property;
        float value;
    };
    // Raptor reads Fossil's card, and the L2 and L3 pieces read the card of the enemy they split
    // from. The miniboss family is separate: Splitting's speed card is owned, yet
    // Splitting_L2_MINIBOSS keeps speed 1. Boss0Naked stays at 1 although its own health card was
    // added above.
    const Case cases[] = {
        {EnemyType::Raptor, EnemyPropertyType::Health, 1.1f},
        {EnemyType::Fossil, EnemyPropertyType::Health, 1.1f},
        {EnemyType::Raptor, EnemyPropertyType::Speed, 1.0f},
        {EnemyType::Splitting_L2, EnemyPropertyType::Speed, 1.1f},
        {EnemyType::Splitting_L3, EnemyPropertyType::Speed, 1.1f},
        {EnemyType::Splitting_L2_MINIBOSS, EnemyPropertyType::Reward, 1.1f},
        {EnemyType::Splitting_L3_MINIBOSS, EnemyPropertyType::Reward, 1.1f},
        {EnemyType::Splitting_L2_MINIBOSS, EnemyPropertyType::Speed, 1.0f},
        {EnemyType::Boss0Naked, EnemyPropertyType::Health, 1.0f},  // never modified
        {EnemyType::Devil, EnemyPropertyType::Health, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.enemy) << "/" << static_cast<int>(c.property));
        EXPECT_FLOAT_EQ(cards.GetEnemyMod(c.enemy, c.property), c.value);
    }
}

// The answers are kept between questions: every change to the collection or to the balance
// document must reach the next one.
TEST_F(CardModifiersTest, ModifiersFollowEveryChangeAfterTheyWereAsked) {
    const TowerCardType range(TowerType::Toaster, TowerPropertyType::Range);
    const EnemyCardType health(EnemyType::Fossil, EnemyPropertyType::Health);
    // The lambdas repeat the lookup on each call, so a stale kept answer would show up in the
    // checks below.
    auto towerMod = [&] { return cards.GetTowerMod(TowerType::Toaster, TowerPropertyType::Range); };
    auto raptorMod = [&] { return cards.GetEnemyMod(EnemyType::Raptor, EnemyPropertyType::Health); };
    // Asking before any card is owned matters: it gives the manager the chance to keep a 1 that
    // the next AddCard must then replace.
    EXPECT_FLOAT_EQ(towerMod(), 1.0f);
    EXPECT_FLOAT_EQ(raptorMod(), 1.0f);

    cards.AddCard(range);
    cards.AddCard(health);
    EXPECT_FLOAT_EQ(towerMod(), 1.1f);
    EXPECT_FLOAT_EQ(raptorMod(), 1.1f);

    cards.AddLevel(range);
    EXPECT_FLOAT_EQ(towerMod(), 1.2f);
    // The level is written straight through the returned reference, with no AddLevel call that
    // could announce the change. The next lookup must still give level 3's value, 1.3.
    cards.GetOrCreateCardData(range).level = 3;
    EXPECT_FLOAT_EQ(towerMod(), 1.3f);

    // A new balance document: level 3 of the toaster's card now gives 2.5.
    GameConfig::Root balance = *GameConfigManager::GameConfig();
    // Rows are indexed by level minus one, so index 2 is level 3, the level the toaster's card has
    // just been given.
    balance.balance.cards[2].tower_range = 2.5f;
    // The edited copy is published as a new constant document; the one in use before is not
    // altered. The lookup must notice the switch although no card changed.
    GameConfigManager::Publish(std::make_shared<const GameConfig::Root>(std::move(balance)));
    EXPECT_FLOAT_EQ(towerMod(), 2.5f);

    // Saved and loaded again, then emptied.
    cards.SetStorage(LocalStorage());
    cards.Save();
    // Reset empties the collection in memory but not the saved document, so both modifiers drop to
    // 1 and Load can bring them back. The toaster returns at 2.5, not 1.3, because the published
    // balance is still in force.
    cards.Reset();
    EXPECT_FLOAT_EQ(towerMod(), 1.0f);
    EXPECT_FLOAT_EQ(raptorMod(), 1.0f);
    cards.Load();
    EXPECT_FLOAT_EQ(towerMod(), 2.5f);
    EXPECT_FLOAT_EQ(raptorMod(), 1.1f);

    // Values outside the kinds are never owned.
    EXPECT_FLOAT_EQ(cards.GetTowerMod(static_cast<TowerType>(kTowerTypeCount), TowerPropertyType::Range), 1.0f);
    // A property number past the last kind must not reach a neighbour's kept answer: Raptor health
    // is owned at this point, yet property 7 reads 1.
    EXPECT_FLOAT_EQ(cards.GetEnemyMod(EnemyType::Raptor, static_cast<EnemyPropertyType>(7)), 1.0f);
}

TEST_F(CardModifiersTest, OwnedCardListsMatchTheirItem) {
    cards.AddCard(TowerCardType(TowerType::Gatling, TowerPropertyType::Range));
    cards.AddCard(TowerCardType(TowerType::Gatling, TowerPropertyType::KillReward));
    cards.AddCard(TowerCardType(TowerType::Maple, TowerPropertyType::Range));
    cards.AddCard(WorldCardType(WorldType::World3, WorldPropertyType::Survivor));
    // Only owned cards of the asked item are listed: the two Gatling cards, not Maple's, though
    // Maple shares the Range property. An item without cards gives an empty list.
    EXPECT_EQ(cards.GetTowerCards(TowerType::Gatling).size(), 2u);
    EXPECT_EQ(cards.GetTowerCards(TowerType::CookieJar).size(), 0u);
    ASSERT_EQ(cards.GetWorldCards(WorldType::World3).size(), 1u);
    EXPECT_EQ(cards.GetWorldCards(WorldType::World3)[0], WorldCardType(WorldType::World3, WorldPropertyType::Survivor));
    EXPECT_TRUE(cards.GetEnemyCards(EnemyType::Devil).empty());
}

TEST_F(CardModifiersTest, WorldCatalogueHoldsTowersItsEnemiesWorldsAndCurrencies) {
    // World 1 fights Devils and Raptors (Raptors have no cards), world 2 Tanks, world 3 nothing.
    const std::size_t common = 36 + 36 + 14;
    // The extra 3 are the health, speed and reward cards of the one enemy kind that has cards,
    // Devil here and Tank in world 2.
    EXPECT_EQ(cards.WorldCards(WorldType::World1).size(), common + 3);
    EXPECT_EQ(cards.WorldCards(WorldType::World2).size(), common + 3);
    EXPECT_EQ(cards.WorldCards(WorldType::World3).size(), common);

    const auto& catalogue = cards.WorldCards(WorldType::World1);
    // The set drops duplicates, so equal sizes prove that no card is listed twice. A duplicate
    // would be drawn more often than its siblings.
    std::unordered_set<CardType> unique(catalogue.begin(), catalogue.end());
    EXPECT_EQ(unique.size(), catalogue.size());
    EXPECT_TRUE(unique.contains(EnemyCardType(EnemyType::Devil, EnemyPropertyType::Reward)));
    EXPECT_FALSE(unique.contains(EnemyCardType(EnemyType::Raptor, EnemyPropertyType::Reward)));
    EXPECT_FALSE(unique.contains(TowerCardType(TowerType::FastForward_Deprecated, TowerPropertyType::Range)));
    EXPECT_FALSE(unique.contains(CurrencyCardType::Puzzle(TowerType::FastForward_Deprecated)));
    EXPECT_TRUE(unique.contains(WorldCardType(WorldType::World3, WorldPropertyType::TossUp)));
    // Tower cards come first, currencies last.
    EXPECT_EQ(catalogue.front().Category(), CardCategory::Tower);
    EXPECT_EQ(catalogue.back(), CurrencyCardType::Puzzle(TowerType::Maple));
}

TEST_F(CardModifiersTest, WorldIndexOfACard) {
    EXPECT_EQ(CardProps::GetWorldIndex(TowerCardType(TowerType::Cake, TowerPropertyType::Range)), 0);
    EXPECT_EQ(CardProps::GetWorldIndex(WorldCardType(WorldType::World3, WorldPropertyType::Shootout)), 2);
    // An enemy card belongs to the world whose waves contain that enemy: Tanks walk in world 2,
    // index 1. Wizards walk in none of the three, so they fall back to 0, as tower and currency
    // cards do.
    EXPECT_EQ(CardProps::GetWorldIndex(EnemyCardType(EnemyType::Tank, EnemyPropertyType::Health)), 1);
    EXPECT_EQ(CardProps::GetWorldIndex(EnemyCardType(EnemyType::Wizard, EnemyPropertyType::Health)), 0);
    EXPECT_EQ(CardProps::GetWorldIndex(CurrencyCardType(CurrencyType::Cupcakes)), 0);
}

TEST(CardType, IdentityAndHash) {
    const TowerCardType a(TowerType::Catapult, TowerPropertyType::KillReward);
    // Copying into the base type keeps the whole identity, so cards can be stored and compared by
    // value as plain CardType.
    const CardType asBase = a;
    EXPECT_EQ(asBase, TowerCardType(TowerType::Catapult, TowerPropertyType::KillReward));
    EXPECT_NE(asBase, TowerCardType(TowerType::Catapult, TowerPropertyType::Range));
    // Same numbers, other category: another card.
    EXPECT_NE(CardType(TowerCardType(TowerType::Catapult, TowerPropertyType::Range)),
              CardType(EnemyCardType(EnemyType::Tank, EnemyPropertyType::Health)));
    // The item times 256 plus the category times 65536, with the property OR-ed in: 256 | 2 gives
    // 258 here. For the TossUp card below it is 131584 | 11, or 131595.
    EXPECT_EQ(a.GetHashCode(), (1 * 256 + 0 * 65536) | 2);
    EXPECT_EQ(WorldCardType(WorldType::World3, WorldPropertyType::TossUp).GetHashCode(), (2 * 256 + 2 * 65536) | 11);
    // OR-ing in a property of -1 sets all bits, which gives -1 whatever the item and category are.
    EXPECT_EQ(CurrencyCardType(CurrencyType::Cupcakes).GetHashCode(), -1);
    // Category 3 is currency, item 2 a puzzle piece, and the property then holds the tower. Only
    // categories 0 to 3 exist; 4 and -1 give no card.
    EXPECT_EQ(CardType::FromRaw(3, 2, 7), CurrencyCardType::Puzzle(TowerType::Scale));
    EXPECT_FALSE(CardType::FromRaw(4, 0, 0).has_value());
    EXPECT_FALSE(CardType::FromRaw(-1, 0, 0).has_value());
}

}  // namespace
}  // namespace ok
