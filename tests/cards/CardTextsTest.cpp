/*
 * Checks the words a player reads on a card: number formatting, titles and descriptions. A
 * description takes the card's value as an argument, turns it into a percentage, a count or
 * minutes depending on the property, and prints it in the style that the NumFormat cases pin down.
 * The functions are called directly, with no economy world or owned cards to set up.
 */
#include <gtest/gtest.h>

#include "cards/CardTexts.h"
#include "cards/CurrencyCardType.h"
#include "cards/EnemyCardType.h"
#include "cards/TowerCardType.h"
#include "cards/WorldCardType.h"

namespace ok {
namespace {

TEST(CardTexts, NumFormatRoundsNearWholeNumbers) {
    // One decimal at most, and none when the value lies close to a whole number: 10.04 prints as
    // 10, but 10.06 as 10.1. A tiny negative such as -0.01 must print as 0, without a minus sign.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"}, {9.97, "10"}, {12.5, "12.5"}, {10.04, "10"}, {10.06, "10.1"},
        {10.94, "10.9"}, {0.96, "1"}, {-0.01, "0"}, {33.333, "33.3"},
    };
    for (auto [x, text] : cases) EXPECT_EQ(CardTexts::NumFormat(x), text) << x;
}

TEST(CardTexts, TitlesByCategoryAndProperty) {
    EXPECT_EQ(CardTexts::GetTitle(TowerCardType(TowerType::Cake, TowerPropertyType::KillReward)), "Rainmaker");
    EXPECT_EQ(CardTexts::GetTitle(EnemyCardType(EnemyType::Tank, EnemyPropertyType::Speed)), "Slowpoke");
    EXPECT_EQ(CardTexts::GetTitle(WorldCardType(WorldType::World2, WorldPropertyType::NestEgg)), "Nest Egg");
    EXPECT_EQ(CardTexts::GetTitle(WorldCardType(WorldType::World2, WorldPropertyType::TossUp)), "Toss Up");
}

TEST(CardTexts, DescriptionsReadTheCardsValue) {
    struct Case {
        CardType card;
        float v;
        const char* text;
    };
    // Most values are factors, shown as their distance from 1: 0.875 reads -12.5%. Shootout turns
    // the sign round, as 0.8 means 20% faster. TossUp is a plain chance, 0.03 for 3%, while
    // NestEgg and Lockbox print the number itself. Currency cards get the fallback text.
    const Case cases[] = {
        {TowerCardType(TowerType::Cake, TowerPropertyType::Range), 1.25f, "Range +25%"},
        {TowerCardType(TowerType::Cake, TowerPropertyType::UpgradeCost), 0.9f, "Upgrade cost -10%"},
        {EnemyCardType(EnemyType::Tank, EnemyPropertyType::Health), 0.875f, "Health -12.5%"},
        {EnemyCardType(EnemyType::Tank, EnemyPropertyType::Reward), 1.5f, "Enemy reward +50%"},
        {WorldCardType(WorldType::World1, WorldPropertyType::Shootout), 0.8f, "Towers shoot +20% faster"},
        {WorldCardType(WorldType::World1, WorldPropertyType::Shortorder), 1.1f, "+10% prestige cupcakes"},
        {WorldCardType(WorldType::World1, WorldPropertyType::Survivor), 0.95f, "All enemy health -5%"},
        {WorldCardType(WorldType::World1, WorldPropertyType::TossUp), 0.03f, "3% chance to skip waves"},
        {WorldCardType(WorldType::World1, WorldPropertyType::NestEgg), 2.0f, "Get +2 free tower upgrades"},
        {WorldCardType(WorldType::World1, WorldPropertyType::Lockbox), 90.0f, "Max away time +90 mins"},
        {CurrencyCardType(CurrencyType::HardCurrency), 1.0f, "NO DESCRIPTION FOUND"},
    };
    for (const Case& c : cases) EXPECT_EQ(CardTexts::GetDescription(c.card, c.v), c.text);
}

}  // namespace
}  // namespace ok
