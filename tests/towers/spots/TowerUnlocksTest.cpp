// Which tower kinds may be bought, how the locked ones open, and the saved "towers" document.
#include <gtest/gtest.h>

#include "cards/CurrencyCardType.h"
#include "persistence/records/TowerTypeDataV1.h"
#include "support/EconomyWorld.h"
#include "towers/TowerUnlocksManager.h"

namespace ok {
namespace {

class TowerUnlocksTest : public testing::Test {
protected:
    void GivePieces(TowerType kind, int n) {
        for (int i = 0; i < n; ++i) world.Cards().AddCard(CurrencyCardType::Puzzle(kind));
    }
    static TowerUnlocksManager Reloaded() {
        TowerUnlocksManager fresh;
        fresh.Load();
        return fresh;
    }

    test::EconomyWorld world;
    TowerUnlocksManager unlocks;
};

TEST_F(TowerUnlocksTest, OnlyTheCookieJarStartsUnlocked) {
    for (int i = 0; i < TowerUnlocksManager::TowerCount; ++i) EXPECT_EQ(unlocks.IsTowerUnlocked(i), i == 0) << i;
    EXPECT_FALSE(unlocks.IsTowerUnlocked(13));
    EXPECT_FALSE(unlocks.IsTowerUnlocked(-1));
    // Kinds without a piece requirement can be bought anyway; the catapult and mixer cannot.
    EXPECT_TRUE(unlocks.IsTowerBuyable(TowerType::IcingGun));
    EXPECT_FALSE(unlocks.IsTowerBuyable(TowerType::Catapult));
    EXPECT_FALSE(unlocks.IsTowerBuyable(TowerType::Mixer));
}

TEST_F(TowerUnlocksTest, PiecesUnlockWithoutBeingSpent) {
    GivePieces(TowerType::Catapult, 4);
    EXPECT_FALSE(unlocks.UnlockWithPieces(TowerType::Catapult));
    GivePieces(TowerType::Catapult, 1);
    EXPECT_TRUE(unlocks.UnlockWithPieces(TowerType::Catapult));
    EXPECT_TRUE(unlocks.IsTowerBuyable(TowerType::Catapult));
    EXPECT_EQ(world.Cards().GetCardCount(CurrencyCardType::Puzzle(TowerType::Catapult)), 5);
    EXPECT_TRUE(Reloaded().IsTowerUnlocked(1));  // saved at once
    EXPECT_FALSE(unlocks.UnlockWithPieces(TowerType::Catapult));  // nothing left to unlock
}

TEST_F(TowerUnlocksTest, HardCurrencyUnlockTakesExactlyTheUnlockPrice) {
    Resources::Get().SetHard(199);
    CoinsManager::Get().Init();
    EXPECT_FALSE(unlocks.UnlockWithHardCurrency(TowerType::Catapult));
    EXPECT_EQ(Resources::Get().Hard, 199u);

    // Rainbow cookies still flying to the counter cannot be spent yet.
    CoinsManager::Get().AddHardCoinsWithoutAnimation(51);
    EXPECT_FALSE(unlocks.UnlockWithHardCurrency(TowerType::Catapult));
    CoinsManager::Get().Update(1.0f);
    EXPECT_TRUE(unlocks.UnlockWithHardCurrency(TowerType::Catapult));
    EXPECT_EQ(Resources::Get().Hard, 50u);
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), 50u);
    EXPECT_TRUE(Reloaded().IsTowerUnlocked(1));

    // A kind with no hard-currency price is not given away.
    EXPECT_FALSE(unlocks.UnlockWithHardCurrency(TowerType::Mixer));
    EXPECT_FALSE(unlocks.IsTowerUnlocked(3));
    // Nor is a kind that needs no unlock charged for.
    EXPECT_FALSE(unlocks.UnlockWithHardCurrency(TowerType::IcingGun));
    EXPECT_EQ(Resources::Get().Hard, 50u);
}

TEST_F(TowerUnlocksTest, SavedDocumentListsUnlockedKindsInOrder) {
    unlocks.UnlockTower(9, false);
    unlocks.UnlockTower(1, true);
    const auto saved = PersistentDataManager::Get().LoadTowerType();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->version, 1);
    const std::vector<TowerTypeDataV1::TowerUnlock> expected{
        {TowerType::CookieJar, true}, {TowerType::Catapult, true}, {TowerType::DonutLauncher, true}};
    EXPECT_EQ(saved->towerunlocks, expected);
    unlocks.UnlockTower(40, true);  // out of range: ignored
    EXPECT_EQ(PersistentDataManager::Get().LoadTowerType()->towerunlocks, expected);
}

TEST_F(TowerUnlocksTest, LoadAppliesEntriesAndSkipsUnknownKinds) {
    world.folder.Write("towers", R"({"version": 1, "towerunlocks": [
        {"tower_type": 0, "unlocked": false},
        {"tower_type": 12, "unlocked": true},
        {"tower_type": 99, "unlocked": true}]})");
    const TowerUnlocksManager loaded = Reloaded();
    EXPECT_FALSE(loaded.IsTowerUnlocked(0));  // a saved entry may lock the cookie jar
    EXPECT_TRUE(loaded.IsTowerUnlocked(12));
    EXPECT_EQ(loaded.Data().size(), 13u);

    world.folder.Write("towers", "{ broken");
    const TowerUnlocksManager fallback = Reloaded();
    for (int i = 0; i < 13; ++i) EXPECT_EQ(fallback.IsTowerUnlocked(i), i == 0) << i;
}

}  // namespace
}  // namespace ok
