#pragma once
#include <cstddef>
#include <vector>

#include "config/records/Card.h"
#include "config/records/DailyReward.h"
#include "config/records/Enemy.h"
#include "config/records/Tower.h"
#include "config/records/World.h"

namespace ok::GameConfig {

// Every table is read by position: towers[TowerType], enemies[EnemyType], cards[level - 1],
// worlds[WorldType], daily_rewards[streak slot]. A loaded tree has at least as many towers,
// enemies, worlds and daily rewards as the game indexes; cards may be short or absent.
struct Balance {
    std::vector<Tower> towers;
    std::vector<Enemy> enemies;
    std::vector<Card> cards;
    std::vector<DailyReward> daily_rewards;
    std::vector<World> worlds;

    static constexpr std::size_t kTowerCount = kTowerTypeCount;
    static constexpr std::size_t kEnemyCount = kEnemyTypeCount;
    static constexpr std::size_t kWorldCount = ok::kWorldCount;
    static constexpr std::size_t kDailyRewardCount = 10;  // days 1 to 6, then four day-7 choices
};

}  // namespace ok::GameConfig
