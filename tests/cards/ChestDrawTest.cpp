// What a chest holds: its size, the drop rates, the world filter and the fixed first pieces.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "cards/CurrencyCardType.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "support/EconomyWorld.h"

namespace ok {
namespace {

using Row = CardProps::DropRateCategory;

class ChestDrawTest : public testing::Test {
protected:
    ChestDrawTest() { Preferences::Reset(); }
    ~ChestDrawTest() override { Preferences::Reset(); }

    std::vector<CardType> Draw(int count, WorldType world, uint64_t seed = 7) {
        Random random(seed);
        const std::array<WorldType, 1> worlds{world};
        return this->world.Cards().GetRandomCards(count, worlds, random);
    }

    test::EconomyWorld world;
};

TEST_F(ChestDrawTest, ChestSizesAndAnUnknownOne) {
    EXPECT_EQ(CardProps::GetCardsCount(ChestType::Small), 3);
    EXPECT_EQ(CardProps::GetCardsCount(ChestType::Medium), 10);
    EXPECT_EQ(CardProps::GetCardsCount(ChestType::Large), 30);
    LogCapture log;
    EXPECT_EQ(CardProps::GetCardsCount(static_cast<ChestType>(7)), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Unhandled card type: 7"));
}

TEST_F(ChestDrawTest, EachDrawLandsOnTheRowOfItsThreshold) {
    struct Case {
        float r;
        Row row;
    };
    for (const Case c : {Case{0.0f, Row::Enemy}, Case{0.2999f, Row::Enemy}, Case{0.30f, Row::HardCurrency},
                         Case{0.3499f, Row::HardCurrency}, Case{0.35f, Row::World}, Case{0.65f, Row::Cupcakes},
                         Case{0.75f, Row::Tower}, Case{0.9499f, Row::Tower}, Case{0.95f, Row::Puzzle}, Case{1.0f, Row::Puzzle}}) {
        EXPECT_EQ(CardProps::DropRowOf(c.r), c.row) << c.r;
    }
}

TEST_F(ChestDrawTest, TheFirstNinePiecesFollowTheFixedOrderThenThePool) {
    CardsManager& cards = world.Cards();
    for (const CardType& expected : CardProps::RiggedPuzzleCards()) {
        const std::optional<CardType> piece = cards.GetRiggedPuzzleCard();
        ASSERT_TRUE(piece);
        EXPECT_EQ(*piece, expected);
    }
    EXPECT_EQ(CardProps::RiggedPuzzleCards()[0], CurrencyCardType::Puzzle(TowerType::Mixer));
    EXPECT_FALSE(cards.GetRiggedPuzzleCard());
    EXPECT_EQ(Preferences::Get().GetInt("RiggedCardsCollected"), 9);
    // With the sequence spent, pieces still come, from the pool: about one card in twenty.
    const std::vector<CardType> drawn = Draw(4000, WorldType::World1);
    const auto pieces = std::count_if(drawn.begin(), drawn.end(), [](const CardType& c) { return CardProps::MatchesRow(c, Row::Puzzle); });
    EXPECT_NEAR(static_cast<double>(pieces) / 4000.0, 0.05, 0.015);
}

// Large draws keep to the table's chances, and enemy and world cards to the world played: the
// test balance fights Devils (and Raptors, which have no cards) in world 0 and Tanks in world 1.
TEST_F(ChestDrawTest, DrawsKeepTheRatesAndTheWorldBeingPlayed) {
    struct Case {
        WorldType world;
        EnemyType onlyEnemy;
    };
    for (const Case c : {Case{WorldType::World1, EnemyType::Devil}, Case{WorldType::World2, EnemyType::Tank}}) {
        Preferences::Get().SetInt("RiggedCardsCollected", 9);
        const std::vector<CardType> drawn = Draw(20000, c.world);
        ASSERT_EQ(drawn.size(), 20000u);
        std::map<Row, int> rows;
        for (const CardType& card : drawn) {
            for (int r = 0; r < CardProps::kDropRateCategoryCount; ++r)
                if (CardProps::MatchesRow(card, static_cast<Row>(r))) ++rows[static_cast<Row>(r)];
            if (card.Category() == CardCategory::Enemy) {
                EXPECT_EQ(card.RawItemType(), static_cast<int>(c.onlyEnemy));
            }
            if (card.Category() == CardCategory::World) {
                EXPECT_EQ(card.RawItemType(), static_cast<int>(c.world));
            }
        }
        const std::array<double, 6> chances{0.30, 0.05, 0.30, 0.10, 0.20, 0.05};
        for (int r = 0; r < CardProps::kDropRateCategoryCount; ++r) {
            EXPECT_NEAR(rows[static_cast<Row>(r)] / 20000.0, chances[static_cast<std::size_t>(r)], 0.015) << "row " << r;
        }
    }
}

// A world without a single card-eligible enemy (world 2 of the test balance has no waves)
// would re-pick forever; its enemy draws go to the other rows instead.
TEST_F(ChestDrawTest, AWorldWithoutEnemyCardsStillFillsTheChest) {
    const std::vector<CardType> drawn = Draw(30, WorldType::World3);
    ASSERT_EQ(drawn.size(), 30u);
    for (const CardType& card : drawn) EXPECT_NE(card.Category(), CardCategory::Enemy);
    EXPECT_TRUE(world.Cards().GetRandomCards(3, std::span<const WorldType>{}).empty());
}

TEST_F(ChestDrawTest, ACardCodeNamesTheSameCard) {
    for (const CardType& card : world.Cards().WorldCards(WorldType::World1)) {
        const std::optional<CardType> back = CardType::FromCode(card.Code());
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, card);
    }
    EXPECT_FALSE(CardType::FromCode(-1));
    EXPECT_FALSE(CardType::FromCode(9 * 65536));
}

}  // namespace
}  // namespace ok
