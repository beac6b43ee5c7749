// The collection survives a restart as document "data2"; broken documents never break it.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "cards/CardsData.h"
#include "cards/CurrencyCardType.h"
#include "cards/EnemyCardType.h"
#include "cards/TowerCardType.h"
#include "cards/WorldCardType.h"
#include "support/EconomyWorld.h"

namespace ok {
namespace {

class CardsSaveTest : public testing::Test {
protected:
    // What a fresh process finds in the folder.
    CardsManager& Restart() {
        // Replaces the singleton, so a reference fetched earlier must not be used after this call;
        // work with the one returned.
        CardsManager::ResetInstance();
        CardsManager& fresh = CardsManager::Get();
        // A new manager has no storage, and Load without one does nothing, so the storage has to
        // be set first.
        fresh.SetStorage(LocalStorage());
        fresh.Load();
        return fresh;
    }

    test::EconomyWorld world;
};

TEST_F(CardsSaveTest, RoundTripKeepsCountsLevelsAndOrder) {
    CardsManager& cards = world.Cards();
    const WorldCardType lockbox(WorldType::World2, WorldPropertyType::Lockbox);
    const EnemyCardType speed(EnemyType::Tank, EnemyPropertyType::Speed);
    const CurrencyCardType pieces = CurrencyCardType::Puzzle(TowerType::Scale);
    // Five copies with one AddLevel give count 5 and level 2. The two numbers differ, so a mix-up
    // between them would show after loading.
    for (int i = 0; i < 5; ++i) cards.AddCard(lockbox);
    cards.AddLevel(lockbox);
    cards.AddCard(speed);
    cards.AddCard(pieces);
    cards.AddCard(pieces);
    cards.Save();
    // A copy, not a reference: Restart replaces the manager that owns the list.
    const std::vector<CardData> before = cards.Cards();

    const auto doc = LocalStorage().Load<CardsData>("data2");
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->version, 1);

    CardsManager& loaded = Restart();
    // Compares the whole list, so the order in which cards were first collected must survive as
    // well as their numbers.
    EXPECT_EQ(loaded.Cards(), before);
    EXPECT_EQ(loaded.GetCardCount(lockbox), 5);
    EXPECT_EQ(loaded.GetCardLevel(lockbox), 2);
    EXPECT_EQ(loaded.GetCardCount(pieces), 2);
    EXPECT_FLOAT_EQ(loaded.GetWorldMod(WorldType::World2, WorldPropertyType::Lockbox), 1.2f);
    ASSERT_EQ(loaded.Cards().size(), 3u);
    EXPECT_EQ(loaded.Cards()[0].cardCategory, static_cast<int>(CardCategory::World));
    // For a puzzle card the tower is stored in the property field, not in the item field.
    EXPECT_EQ(loaded.Cards()[2].itemPropertyType, static_cast<int>(TowerType::Scale));
}

TEST_F(CardsSaveTest, LoadRepairsWhatTheGameNeverWrites) {
    // Eight records, of which four survive. The unknown category 7, the second record for the same
    // tower card and the two with impossible item numbers go. The negative record stays with count
    // and level 0, and the unknown field "extra" does not cost the enemy card its place.
    world.folder.Write("data2", R"({"version": 1, "cards": [
        {"cardCategory": 0, "itemType": 1, "itemPropertyType": 0, "count": 3, "level": 0},
        {"cardCategory": 0, "itemType": 2, "itemPropertyType": 0, "count": 9999, "level": 77},
        {"cardCategory": 7, "itemType": 0, "itemPropertyType": 0, "count": 1, "level": 1},
        {"cardCategory": 0, "itemType": 1, "itemPropertyType": 0, "count": 50, "level": 20},
        {"cardCategory": 2, "itemType": 0, "itemPropertyType": 5, "count": -4, "level": -2},
        {"cardCategory": 1, "itemType": 0, "itemPropertyType": 2, "count": 2, "level": 1, "extra": true},
        {"cardCategory": 0, "itemType": -2147483648, "itemPropertyType": 0, "count": 1, "level": 1},
        {"cardCategory": 3, "itemType": 2147483647, "itemPropertyType": -2147483648, "count": 1, "level": 1}
    ]})");
    CardsManager& cards = Restart();
    const TowerCardType catapult(TowerType::Catapult, TowerPropertyType::Range);
    EXPECT_EQ(cards.GetCardCount(catapult), 3);  // the first record of a card wins
    EXPECT_EQ(cards.GetCardLevel(catapult), 1);  // owned copies mean at least level 1
    const TowerCardType pin(TowerType::RollingPinLauncher, TowerPropertyType::Range);
    // Numbers above the caps are cut to them, 9999 copies to 400 and level 77 to 50, rather than
    // the record being dropped.
    EXPECT_EQ(cards.GetCardCount(pin), 400);
    EXPECT_EQ(cards.GetCardLevel(pin), 50);
    const WorldCardType shortorder(WorldType::World1, WorldPropertyType::Shortorder);
    EXPECT_EQ(cards.GetCardCount(shortorder), 0);
    EXPECT_EQ(cards.GetCardLevel(shortorder), 0);
    EXPECT_FLOAT_EQ(cards.GetWorldMod(WorldType::World1, WorldPropertyType::Shortorder), 1.0f);
    EXPECT_EQ(cards.GetCardCount(EnemyCardType(EnemyType::Devil, EnemyPropertyType::Reward)), 2);
    EXPECT_EQ(cards.Cards().size(), 4u) << "cards of items no card has are dropped";
}

TEST_F(CardsSaveTest, TheHashOfAnyCardTypeIsDefined) {
    // The extremes wrap instead of overflowing (the sanitizer build aborts on an overflow).
    for (int32_t item : {std::numeric_limits<int32_t>::min(), -1, 0, 255, std::numeric_limits<int32_t>::max()}) {
        for (int32_t property : {std::numeric_limits<int32_t>::min(), -1, 0, std::numeric_limits<int32_t>::max()}) {
            // FromRaw checks the category but takes any item and property, so records with
            // impossible items have to be dropped while loading.
            const std::optional<CardType> type = CardType::FromRaw(3, item, property);
            ASSERT_TRUE(type.has_value());
            EXPECT_EQ(std::hash<CardType>{}(*type), std::hash<CardType>{}(*CardType::FromRaw(3, item, property)));
        }
    }
    // This tower card has the same hash as the cupcake card, -1. Different cards may share a hash,
    // so only equality tells them apart.
    EXPECT_EQ(CardType::FromRaw(0, 2, -1)->GetHashCode(), -1);
    // With ordinary numbers the formula is plain: 768 + 65536 + 4 = 66308.
    EXPECT_EQ(CardType::FromRaw(1, 3, 4)->GetHashCode(), 3 * 256 + 65536 + 4);
}

TEST_F(CardsSaveTest, MissingOrBrokenDocumentLeavesTheCollectionEmpty) {
    world.Cards().AddCard(TowerCardType(TowerType::Cake, TowerPropertyType::Range));
    // Load replaces the collection rather than merging into it: with storage set but no document,
    // the card just added is gone.
    world.Cards().Load();  // nothing saved yet
    EXPECT_TRUE(world.Cards().Cards().empty());

    // Broken in different ways: text cut off, a list where an object belongs, and a number in
    // place of the card list. Each must end as an empty collection, not as a failure.
    for (const char* broken : {"", "{", "[1, 2]", R"({"version": 1, "cards": 5})"}) {
        SCOPED_TRACE(broken);
        world.folder.Write("data2", broken);
        EXPECT_TRUE(Restart().Cards().empty());
    }
}

TEST_F(CardsSaveTest, WithoutStorageNothingIsReadOrWritten) {
    // The new instance is deliberately left without SetStorage, so Save has nowhere to write.
    CardsManager::ResetInstance();
    CardsManager& cards = CardsManager::Get();
    cards.AddCard(TowerCardType(TowerType::Cake, TowerPropertyType::Range));
    cards.Save();
    EXPECT_FALSE(world.folder.Exists("data2"));
    // Here the card in memory stays, unlike a Load with storage but no document, which empties the
    // collection.
    cards.Load();
    EXPECT_EQ(cards.Cards().size(), 1u);
}

}  // namespace
}  // namespace ok
