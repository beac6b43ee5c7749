#pragma once
// A small balance tree for the wave and enemy tests, published as the game's config while the
// fixture lives: every enemy kind walks 1 unit/s with 100 health (+10 a level) and pays 10
// (+2 a level); towers deal 10 (+5 a level) and hit up to 3 enemies.
#include <memory>
#include <utility>
#include <vector>

#include "cards/CardsManager.h"
#include "config/GameConfig.h"
#include "config/GameConfigManager.h"

namespace ok::test {

inline GameConfig::WaveEnemyData Group(EnemyType type, int level, int count, float start = 0, float end = 1) {
    GameConfig::WaveEnemyData group;
    group.type = type;
    group.level = level;
    group.count = count;
    group.start = start;
    group.end = end;
    return group;
}

inline GameConfig::WaveData Entry(int number, int duration, std::vector<GameConfig::WaveEnemyData> groups,
                                  GameConfig::WaveData::BlendMode mode = GameConfig::WaveData::BlendMode::Keyframe) {
    GameConfig::WaveData wave;
    wave.number = number;
    wave.duration = duration;
    wave.blend_mode = mode;
    wave.enemies = std::move(groups);
    return wave;
}

inline GameConfig::Root MakeBalance() {
    GameConfig::Root root;
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        GameConfig::Enemy enemy;
        enemy.type = static_cast<EnemyType>(i);
        enemy.speed = 1.0f;
        enemy.health = 100.0f;
        enemy.health_scale = 10.0f;
        enemy.reward = 10;
        enemy.reward_scale = 2.0f;
        root.balance.enemies.push_back(enemy);
    }
    for (int i = 0; i < kTowerTypeCount; ++i) {
        GameConfig::Tower tower;
        tower.type = static_cast<TowerType>(i);
        tower.damage = 10.0f;
        tower.damage_scale = 5.0f;
        tower.hit_limit = 3;
        root.balance.towers.push_back(tower);
    }
    GameConfig::Card card;  // level 1: every enemy card halves its property, world cards x2
    card.enemy_healh = 0.5f;
    card.enemy_speed = 0.5f;
    card.enemy_reward = 0.5f;
    card.world_heavyweight = 2.0f;
    card.world_survivor = 2.0f;
    card.world_smackdown = 2.0f;
    root.balance.cards.push_back(card);
    root.balance.worlds.resize(3);
    return root;
}

// Publishes a balance for the test's lifetime and gives every test an empty card collection.
class BalanceScope {
public:
    explicit BalanceScope(GameConfig::Root root = MakeBalance()) {
        GameConfigManager::Publish(std::make_shared<const GameConfig::Root>(std::move(root)));
        CardsManager::ResetInstance();
    }
    ~BalanceScope() {
        CardsManager::ResetInstance();
        GameConfigManager::Reset();
    }
    BalanceScope(const BalanceScope&) = delete;
    BalanceScope& operator=(const BalanceScope&) = delete;
};

}  // namespace ok::test
