// Copies, levels and what a card is worth.
#include <gtest/gtest.h>

#include "cards/CardsData.h"
#include "cards/CurrencyCardType.h"
#include "cards/EnemyCardType.h"
#include "cards/TowerCardType.h"
#include "cards/WorldCardType.h"
#include "support/EconomyWorld.h"

namespace ok {
namespace {

// Shared setup for the collection tests. Members are built in declaration order, so the economy
// world stands before the reference to the cards singleton is taken; keep world above cards.
class CardLevelsTest : public testing::Test {
protected:
    // Goes through AddCard once per copy, so the cap, the events and the currency payouts apply to
    // each copy just as they would in play.
    void AddCopies(const CardType& type, int n) {
        for (int i = 0; i < n; ++i) cards.AddCard(type);
    }

    test::EconomyWorld world;
    CardsManager& cards = CardsManager::Get();
    const TowerCardType range{TowerType::CookieJar, TowerPropertyType::Range};
};

TEST_F(CardLevelsTest, CopiesMakeLevelsAvailableThePlayerChoosesThem) {
    EXPECT_FLOAT_EQ(cards.GetMod(range), 1.0f);
    cards.AddCard(range);
    EXPECT_EQ(cards.GetCardCount(range), 1);
    EXPECT_EQ(cards.GetCardLevel(range), 1);
    EXPECT_FLOAT_EQ(cards.GetMod(range), 1.1f);
    EXPECT_FALSE(cards.CanUpgrade(range));

    // The first copy brought level 1 by itself. A second copy only opens level 2, which CanUpgrade
    // reports and AddLevel then takes, moving the modifier from 1.1 to 1.2.
    cards.AddCard(range);
    EXPECT_EQ(cards.GetCardLevel(range), 1);  // a copy alone never levels
    EXPECT_TRUE(cards.CanUpgrade(range));
    cards.AddLevel(range);
    EXPECT_EQ(cards.GetCardLevel(range), 2);
    EXPECT_FLOAT_EQ(cards.GetMod(range), 1.2f);
    EXPECT_FALSE(cards.CanUpgrade(range));

    // Levels beyond the balance table are worth 1.
    AddCopies(range, 2);
    // Four copies are owned now, so two more levels lead from 2 to 4. Level 3 is the last one seen
    // to have a value (1.3 in the modifier tests); level 4 falls back to the neutral 1.
    cards.AddLevel(range);
    cards.AddLevel(range);
    EXPECT_EQ(cards.GetCardLevel(range), 4);
    EXPECT_FLOAT_EQ(cards.GetMod(range), 1.0f);
}

TEST_F(CardLevelsTest, UpgradeButtonLevelsAndSavesForFree) {
    // A known balance of 25, so that the check after the two upgrades proves nothing was charged.
    Resources::Get().SetHard(25);
    EXPECT_FALSE(cards.UpgradeCard(range));  // not owned
    AddCopies(range, 3);
    EXPECT_TRUE(cards.UpgradeCard(range));
    EXPECT_TRUE(cards.UpgradeCard(range));
    EXPECT_FALSE(cards.UpgradeCard(range));  // level 3 needs 3 copies, level 4 needs 4
    EXPECT_EQ(cards.GetCardLevel(range), 3);
    EXPECT_EQ(Resources::Get().Hard, 25u);
    // The test never calls Save itself: the document must have been written by UpgradeCard. It is
    // read through a separate storage object, not from the manager's memory.
    const auto saved = LocalStorage().Load<CardsData>("data2");
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->cards.size(), 1u);
    EXPECT_EQ(saved->cards[0].level, 3);
}

TEST_F(CardLevelsTest, LevelStopsAtFiftyAndCopiesAtFourHundred) {
    AddCopies(range, CardProps::MaxCardCount + 1);
    EXPECT_EQ(cards.GetCardCount(range), 400);
    // Starting from level 1, sixty raises would end at 61; AddLevel stops at the maximum instead.
    for (int i = 0; i < 60; ++i) cards.AddLevel(range);
    EXPECT_EQ(cards.GetCardLevel(range), CardProps::MaxLevel);
    EXPECT_FALSE(cards.CanUpgrade(range));
}

TEST_F(CardLevelsTest, CurrencyCardsPayEvenWhenTheCountIsFull) {
    const CurrencyCardType hard(CurrencyType::HardCurrency);
    // Each copy pays 10, so 400 copies give 4000. The 401st leaves the count at 400 but still
    // pays, and the new total of 4010 is already in the persisted data.
    AddCopies(hard, 400);
    EXPECT_EQ(Resources::Get().Hard, 4000u);
    cards.AddCard(hard);
    EXPECT_EQ(cards.GetCardCount(hard), 400);
    EXPECT_EQ(Resources::Get().Hard, 4010u);
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), 4010u);
    EXPECT_FLOAT_EQ(cards.GetMod(hard), 1.0f);

    // Cupcakes go to the world currently set: 5 land at index 1 and index 0 stays empty.
    WorldSetup::SetWorld(WorldType::World2);
    cards.AddCard(CurrencyCardType(CurrencyType::Cupcakes));
    EXPECT_EQ(world.worlds->GetCupcakesCount(1), 5);
    EXPECT_EQ(world.worlds->GetCupcakesCount(0), 0);

    const CurrencyCardType pieces = CurrencyCardType::Puzzle(TowerType::Catapult);
    AddCopies(pieces, 3);
    EXPECT_EQ(cards.GetCardCount(pieces), 3);
}

TEST_F(CardLevelsTest, CupcakeCardsReachTheSavedWorlds) {
    world.worlds->UnlockWorld(0, WorldManager::UnlockMethod::ByDefault, true);
    cards.AddCard(CurrencyCardType(CurrencyType::Cupcakes));
    // A second manager on the same persistent data stands in for a restart. It finds the 5
    // cupcakes although the test saved nothing explicitly.
    WorldManager reloaded(PersistentDataManager::Get());
    reloaded.Load();
    EXPECT_EQ(reloaded.GetCupcakesCount(0), 5);
}

TEST_F(CardLevelsTest, AddCardRaisesOnCardAddedOnlyForCountedCopies) {
    int raised = 0;
    cards.OnCardAdded.Add([&raised](const CardType&) { ++raised; });
    // The 401st copy hits the cap and raises nothing. Listeners therefore can't count payouts of
    // currency cards, which go on past the cap.
    AddCopies(range, 401);
    EXPECT_EQ(raised, 400);
}

TEST(CardProps, ProgressAndAvailableLevels) {
    struct Case {
        int count, level, progress, goal, maxAvailable;
    };
    // Progress is the copies held beyond what the current level needed, and goal is the gap to the
    // next level. Level 9 needs 10 copies and level 10 needs 12, so 11 copies at level 9 give 1 of
    // 2. Level 49 needs 377, so 399 copies give 22 of 23. Levels 0 and 50 report 0 of 0.
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {1, 1, 0, 1, 1},
        {9, 1, 8, 1, 8},
        {10, 9, 0, 2, 9},
        {11, 9, 1, 2, 9},
        {399, 49, 22, 23, 49},
        {400, 49, 23, 23, 50},
        {400, 50, 0, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " copies at level " << c.level);
        // Starting at -1 makes an output that was never written fail, since 0 is a valid answer.
        int progress = -1, goal = -1;
        CardProps::GetProgress(c.count, c.level, progress, goal);
        EXPECT_EQ(progress, c.progress);
        EXPECT_EQ(goal, c.goal);
        EXPECT_EQ(CardProps::GetMaxAvailableLevel(c.count), c.maxAvailable);
    }
}

TEST(CardProps, LegacyUpgradeCostsAndFreeUpgrades) {
    // The old price is 0 outside its table, here at -1, 0 and 10; the current price is 0 at each
    // level tried.
    const std::pair<int, uint64_t> cases[] = {{-1, 0}, {0, 0}, {1, 3}, {5, 30}, {9, 100}, {10, 0}};
    for (auto [level, cost] : cases) {
        EXPECT_EQ(CardProps::CardUpgradeCostLegacy(level), cost) << level;
        EXPECT_EQ(CardProps::CardUpgradeCost(level), 0u);
    }
}

TEST_F(CardLevelsTest, UpgradeBadgeFollowsTheCollection) {
    // Nine copies allow level 8, as level 9 needs 10. The badge is read after Save, which
    // refreshes it.
    AddCopies(range, 9);
    cards.Save();
    EXPECT_TRUE(CardProps::GetCardUpgradeReady());
    for (int i = 0; i < 7; ++i) cards.AddLevel(range);  // level 8: nothing left to take
    cards.Save();
    EXPECT_FALSE(CardProps::GetCardUpgradeReady());

    // Currency cards never light the badge.
    AddCopies(CurrencyCardType::Puzzle(TowerType::Catapult), 5);
    cards.Save();
    EXPECT_FALSE(CardProps::GetCardUpgradeReady());

    // Battle start refreshes it too.
    AddCopies(WorldCardType(WorldType::World3, WorldPropertyType::Lockbox), 2);
    // Two copies at level 1 could be upgraded, but adding cards alone does not touch the badge; it
    // changes only once Init looks at the collection again.
    EXPECT_FALSE(CardProps::GetCardUpgradeReady());
    CardProps::Init(&*world.worlds);
    EXPECT_TRUE(CardProps::GetCardUpgradeReady());
}

TEST_F(CardLevelsTest, ItemIsMaxedWhenEveryCardOfItIsAtFifty) {
    // One copy is enough here because AddLevel, unlike UpgradeCard, doesn't ask for copies. The
    // card starts at level 1, so 49 calls reach 50 and the last one meets the cap.
    auto maxOut = [&](const CardType& type) {
        cards.AddCard(type);
        for (int i = 0; i < 50; ++i) cards.AddLevel(type);
    };
    for (int p = 0; p < 3; ++p) maxOut(TowerCardType(TowerType::Maple, static_cast<TowerPropertyType>(p)));
    EXPECT_TRUE(cards.IsItemMaxed(CardCategory::Tower, static_cast<int>(TowerType::Maple)));
    EXPECT_FALSE(cards.IsItemMaxed(CardCategory::Tower, static_cast<int>(TowerType::Cake)));

    // Properties 0 to 10 are eleven of the world's twelve; TossUp, number 11, is still missing, so
    // the item is not maxed yet.
    for (int p = 0; p < 11; ++p) maxOut(WorldCardType(WorldType::World1, static_cast<WorldPropertyType>(p)));
    EXPECT_FALSE(cards.IsItemMaxed(CardCategory::World, 0));
    maxOut(WorldCardType(WorldType::World1, WorldPropertyType::TossUp));
    EXPECT_TRUE(cards.IsItemMaxed(CardCategory::World, 0));

    maxOut(CurrencyCardType(CurrencyType::HardCurrency));
    EXPECT_FALSE(cards.IsItemMaxed(CardCategory::Currency, 0));
}

}  // namespace
}  // namespace ok
