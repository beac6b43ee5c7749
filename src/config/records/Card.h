#pragma once
#include <concepts>
#include <cstdint>

namespace ok::GameConfig {

// The modifier values of every card property at one card level (cards[level - 1]).
struct Card {
    // Same numbers as the cards' own CardCategory; kept here so the balance table does not
    // depend on the card collection built on top of it.
    enum class Category : std::int32_t { Tower = 0, Enemy = 1, World = 2, Currency = 3 };

    float tower_range = 0;
    float tower_upgrade_cost = 0;
    float tower_reward = 0;
    float enemy_healh = 0;  // the document's own spelling
    float enemy_speed = 0;
    float enemy_reward = 0;
    float world_shootout = 0;
    float world_supertime = 0;
    float world_heavyweight = 0;
    float world_primetime = 0;
    float world_vacation = 0;
    float world_shortorder = 0;
    float world_supersonic = 0;
    float world_survivor = 0;
    float world_nest_egg = 0;
    float world_lockbox = 0;
    float world_smackdown = 0;
    float world_toss_up = 0;

    // The value of one property at this level: property is a TowerPropertyType, EnemyPropertyType
    // or WorldPropertyType number as the category says. Currency cards, and properties the table
    // has no column for, are worth 1.
    float GetMod(Category category, std::int32_t property) const;

    // Takes a card type as the card collection defines it (anything with Category() and
    // RawPropertyType()).
    template <class CardTypeLike>
        requires requires(const CardTypeLike& t) {
            { static_cast<std::int32_t>(t.Category()) };
            { t.RawPropertyType() } -> std::convertible_to<std::int32_t>;
        }
    float GetMod(const CardTypeLike& cardType) const {
        return GetMod(static_cast<Category>(static_cast<std::int32_t>(cardType.Category())),
                      static_cast<std::int32_t>(cardType.RawPropertyType()));
    }
};

}  // namespace ok::GameConfig
