// Balance formulas of the tower kinds, with and without cards.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "cards/TowerCardType.h"
#include "cards/WorldCardType.h"
#include "towers/TowerProps.h"
#include "towers/TowersTestWorld.h"

namespace ok::test {
namespace {

class TowerPropsTest : public TowersTestWorld {
protected:
    void SetUp() override {
        // The base set-up runs first, so the numbers below are written after it and have the last
        // word.
        TowersTestWorld::SetUp();
        GameConfig::Tower& chip = config->balance.towers[0];
        chip.price = 30;
        chip.price_scale = 10;
        chip.damage = 12;
        chip.damage_scale = 3;
        chip.reload = 0.8f;
        chip.splash = 1.5f;
        // A zero reload is the divide-by-zero case for DPS, which has to come out as 0.
        config->balance.towers[static_cast<int>(TowerType::Mixer)].reload = 0.0f;
        GameConfig::Card level1;
        level1.world_nest_egg = 3.7f;
        level1.world_shootout = 0.5f;
        level1.world_supertime = 2.0f;
        level1.tower_upgrade_cost = 1e30f;
        level1.tower_range = 1.5f;
        config->balance.cards.push_back(level1);
    }

    // Places a new tower on each call and writes the level straight into it, so no upgrade is paid
    // for and TotalCost does not follow the level.
    Tower& Chip(int level) {
        Tower* t = towers->CreateTower(TowerType::CookieJar, {0, 0}, false, false);
        t->Level = level;
        return *t;
    }
};

TEST_F(TowerPropsTest, DamageGrowsPerLevelWhileReloadAndSplashIgnoreIt) {
    Build();
    struct Row {
        int level;
        float damage;
    };
    // Damage is 12 + 3 * (level - 1): level 10 gives 39, and level 0 goes one step below the base
    // to 9 instead of being clamped.
    for (const Row row : {Row{1, 12}, Row{2, 15}, Row{10, 39}, Row{0, 9}}) {
        EXPECT_FLOAT_EQ(TowerProps::Damage(TowerType::CookieJar, row.level), row.damage) << row.level;
        EXPECT_FLOAT_EQ(TowerProps::Reload(TowerType::CookieJar, row.level), 0.8f);
        EXPECT_FLOAT_EQ(TowerProps::Splash(TowerType::CookieJar, row.level), 1.5f);
        EXPECT_FLOAT_EQ(TowerProps::DPS(TowerType::CookieJar, row.level), row.damage / 0.8f);
    }
    EXPECT_EQ(TowerProps::DPS(TowerType::Mixer, 3), 0.0f);
}

TEST_F(TowerPropsTest, ShootoutCardShortensEveryReload) {
    Build();
    CardsManager::Get().AddCard(WorldCardType(WorldType::World1, WorldPropertyType::Shootout));
    // The card value is a factor on the reload: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(TowerProps::Reload(TowerType::CookieJar, 1), 0.4f);
    // Only the selected world's card counts.
    WorldSetup::SetWorld(WorldType::World2);
    EXPECT_FLOAT_EQ(TowerProps::Reload(TowerType::CookieJar, 1), 0.8f);
}

TEST_F(TowerPropsTest, UpgradePriceWithoutNestEggNeverWrapsAtHighLevels) {
    Build();
    struct Row {
        int32_t level;
        int32_t price;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // The price is 30 + 10 * level, so level 100 costs 1030. At level 300,000,000 the sum is
    // 3,000,000,030, which does not fit in 32 bits and is held at the maximum.
    for (const Row row : {Row{1, 40}, Row{2, 50}, Row{100, 1030}, Row{300'000'000, kMax}, Row{kMax, kMax}}) {
        EXPECT_EQ(TowerProps::UpgradePrice(Chip(row.level)), row.price) << row.level;
    }
    // The charged cost goes through the tower card; a huge modifier stops at the top.
    Tower& top = Chip(kMax);
    EXPECT_EQ(towers->GetTowerUpgradeCost(top), 2147483648u);  // 2^31 - 1 in single precision
    CardsManager::Get().AddCard(TowerCardType(TowerType::CookieJar, TowerPropertyType::UpgradeCost));
    // 2^31 times 1e30 is far beyond 64 bits, and so is 40 times 1e30 for the level 1 tower below;
    // both stop at the largest uint64_t.
    EXPECT_EQ(towers->GetTowerUpgradeCost(top), std::numeric_limits<uint64_t>::max());
    EXPECT_EQ(towers->GetTowerUpgradeCost(Chip(1)), std::numeric_limits<uint64_t>::max());
}

TEST_F(TowerPropsTest, NestEggGivesFreeLevelsThenCountsFromThem) {
    Build();
    CardsManager::Get().AddCard(WorldCardType(WorldType::World1, WorldPropertyType::NestEgg));
    struct Row {
        int32_t level;
        int32_t price;
    };
    // The card's 3.7 counts as 3 whole levels. Levels 1 and 2 are free, and from there the price
    // is 30 + 10 * (level - 3), giving 30 at level 3 and 40 at level 4.
    for (const Row row : {Row{1, 0}, Row{2, 0}, Row{3, 30}, Row{4, 40}}) {
        EXPECT_EQ(TowerProps::UpgradePrice(Chip(row.level)), row.price) << row.level;
    }
}

TEST_F(TowerPropsTest, SellPriceTopsALoneTowerUpToFifty) {
    Build();
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    struct Row {
        uint64_t soft;
        uint64_t totalCost;
        int placed;
        uint64_t refund;
    };
    // A lone tower refunds the larger of its cost and what is missing to 50: with 10 coins that is
    // 40, with 30 coins the cost of 30 wins. With the largest balance, an unguarded unsigned 50 -
    // soft would wrap to 51 and beat the cost.
    for (const Row row : {Row{10, 30, 1, 40}, Row{30, 30, 1, 30}, Row{10, 30, 2, 30}, Row{0, 0, 1, 50},
                          Row{kMax, 30, 1, 30}, Row{10, kMax, 1, kMax}}) {
        Resources::Get().SetSoft(row.soft);
        Tower& t = Chip(1);
        t.TotalCost = row.totalCost;
        // The number of standing towers comes from the row, so the towers left over from earlier
        // rows do not matter.
        EXPECT_EQ(TowerProps::SellPrice(t, row.placed), row.refund) << row.soft << " " << row.totalCost;
    }
}

TEST_F(TowerPropsTest, RangeInPlayCarriesTheRangeCard) {
    Build();
    Tower& t = Chip(1);
    EXPECT_FLOAT_EQ(towers->GetTowerRange(t), 2.0f);
    CardsManager::Get().AddCard(TowerCardType(TowerType::CookieJar, TowerPropertyType::Range));
    EXPECT_FLOAT_EQ(towers->GetTowerRange(t), 3.0f);
    // The card's factor of 1.5 is applied by the controller; TowerProps::Range still reports the
    // plain 2.0.
    EXPECT_FLOAT_EQ(TowerProps::Range(t), 2.0f);
}

}  // namespace
}  // namespace ok::test
