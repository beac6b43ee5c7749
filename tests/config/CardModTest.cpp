/*
 * Fills one card with distinct values and checks that a modifier lookup picks the right column for
 * each listed category and property. Pairs that have no column, including a negative property and
 * an undefined category, must give the neutral factor 1. Every case runs through both forms of the
 * lookup, by plain values and by object, so the two cannot drift apart.
 */
#include "config/records/Card.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace ok {
namespace {

using Category = GameConfig::Card::Category;

// Stands in for the card collection's card types.
struct FakeCardType {
    GameConfig::Card::Category category;
    std::int32_t property;
    // The method takes the same name as the alias above, so the type has to be spelled out in full
    // inside this struct.
    GameConfig::Card::Category Category() const { return category; }
    std::int32_t RawPropertyType() const { return property; }
};

TEST(CardModTest, EachPropertyReadsItsOwnColumnAndEverythingElseIsWorthOne) {
    GameConfig::Card card;
    float* columns[] = {&card.tower_range,      &card.tower_upgrade_cost, &card.tower_reward,     &card.enemy_healh,
                        &card.enemy_speed,      &card.enemy_reward,       &card.world_shootout,   &card.world_supertime,
                        &card.world_heavyweight, &card.world_primetime,   &card.world_vacation,   &card.world_shortorder,
                        &card.world_supersonic, &card.world_survivor,     &card.world_nest_egg,   &card.world_lockbox,
                        &card.world_smackdown,  &card.world_toss_up};
    // The values run from 2 to 19, so no two columns agree and none equals the fallback of 1.
    // World property 5 is at index 11 and must read 2 + 11 = 13.
    for (int i = 0; i < 18; ++i) *columns[i] = 2.0f + static_cast<float>(i);

    struct Case {
        Category category;
        std::int32_t property;
        float mod;
    } cases[] = {
        {Category::Tower, 0, 2}, {Category::Tower, 1, 3}, {Category::Tower, 2, 4},
        {Category::Enemy, 0, 5}, {Category::Enemy, 1, 6}, {Category::Enemy, 2, 7},
        {Category::World, 0, 8}, {Category::World, 5, 13}, {Category::World, 8, 16}, {Category::World, 11, 19},
        {Category::Tower, 3, 1}, {Category::Enemy, -1, 1}, {Category::World, 12, 1},
        {Category::Currency, 0, 1}, {Category::Currency, 2, 1}, {static_cast<Category>(9), 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(card.GetMod(c.category, c.property), c.mod)
            << static_cast<int>(c.category) << "/" << c.property;
        EXPECT_FLOAT_EQ(card.GetMod(FakeCardType{c.category, c.property}), c.mod);
    }
}

}  // namespace
}  // namespace ok
