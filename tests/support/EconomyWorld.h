#pragma once
// A clean economy for one test: an empty data folder, a small balance document in force and
// every money, card and world singleton back at its start state (also when the test ends).
//
// Balance: every enemy pays 10 (+2 a level); card level L gives 1 + 0.1 × L on every modifier
// column (so level 1 is 1.1) for three levels; towers cost 100, the catapult (1) needs 5 pieces
// or 200 rainbow cookies, the mixer (3) 8 pieces and no hard-currency price; world 0 has spots
// 4 and 5 opening at waves 5 and 10.
#include <memory>
#include <optional>
#include <utility>

#include "cards/CardProps.h"
#include "cards/CardsManager.h"
#include "config/GameConfig.h"
#include "config/GameConfigManager.h"
#include "economy/CardsPurse.h"
#include "economy/CoinsManager.h"
#include "enemies/KillReward.h"
#include "economy/Resources.h"
#include "economy/RewardHelper.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"
#include "persistence/LocalStorage.h"
#include "persistence/PersistentDataManager.h"
#include "support/TempDataFolder.h"
#include "towers/TowerSpot.h"

namespace ok::test {

inline GameConfig::Card UniformCard(float v) {
    GameConfig::Card c;
    for (float* f : {&c.tower_range, &c.tower_upgrade_cost, &c.tower_reward, &c.enemy_healh, &c.enemy_speed,
                     &c.enemy_reward, &c.world_shootout, &c.world_supertime, &c.world_heavyweight,
                     &c.world_primetime, &c.world_vacation, &c.world_shortorder, &c.world_supersonic,
                     &c.world_survivor, &c.world_nest_egg, &c.world_lockbox, &c.world_smackdown, &c.world_toss_up})
        *f = v;
    return c;
}

inline GameConfig::Root MakeEconomyBalance() {
    GameConfig::Root root;
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        GameConfig::Enemy enemy;
        enemy.type = static_cast<EnemyType>(i);
        enemy.reward = 10;
        enemy.reward_scale = 2.0f;
        enemy.health = 100;
        enemy.speed = 1;
        root.balance.enemies.push_back(enemy);
    }
    for (int i = 0; i < kTowerTypeCount; ++i) {
        GameConfig::Tower tower;
        tower.type = static_cast<TowerType>(i);
        tower.price = 100;
        tower.max_number = 5;
        tower.world_unlock = 1;
        root.balance.towers.push_back(tower);
    }
    root.balance.towers[1].pieces_unlock = 5;
    root.balance.towers[1].rc_unlock = 200;
    root.balance.towers[3].pieces_unlock = 8;
    root.balance.towers[3].rc_unlock = 0;
    for (int level = 1; level <= 3; ++level) root.balance.cards.push_back(UniformCard(1.0f + 0.1f * level));
    root.balance.worlds.resize(kWorldCount);
    // World 0 fights Devils and Raptors, world 1 Tanks.
    GameConfig::WaveData wave;
    GameConfig::WaveEnemyData group;
    group.type = EnemyType::Devil;
    group.count = 1;
    wave.enemies.push_back(group);
    group.type = EnemyType::Raptor;
    wave.enemies.push_back(group);
    root.balance.worlds[0].waves.push_back(wave);
    wave.enemies.clear();
    group.type = EnemyType::Tank;
    wave.enemies.push_back(group);
    root.balance.worlds[1].waves.push_back(wave);
    root.balance.worlds[0].tower_spots = {{4, 5}, {5, 10}};
    return root;
}

class EconomyWorld {
public:
    explicit EconomyWorld(GameConfig::Root balance = MakeEconomyBalance()) {
        ResetAll();
        GameConfigManager::Publish(std::make_shared<const GameConfig::Root>(std::move(balance)));
        CardsManager::Get().SetStorage(LocalStorage());
        CardsManager::purse() = &CardsPurse::Shared();
        worlds.emplace(PersistentDataManager::Get());
        RewardHelper::Init(&*worlds);
        CardProps::Init(&*worlds);
    }
    ~EconomyWorld() {
        ResetAll();
        GameConfigManager::Reset();
    }
    EconomyWorld(const EconomyWorld&) = delete;
    EconomyWorld& operator=(const EconomyWorld&) = delete;

    CardsManager& Cards() { return CardsManager::Get(); }
    // A fresh manager over the same folder, as after a restart.
    static WorldManager Reloaded() {
        WorldManager reloaded(PersistentDataManager::Get());
        reloaded.Load();
        return reloaded;
    }

    TempDataFolder folder;
    std::optional<WorldManager> worlds;

private:
    void ResetAll() {
        RewardHelper::Init(nullptr);
        CardProps::ResetForTests();
        CardsManager::ResetInstance();
        CardsManager::purse() = nullptr;
        CoinsManager::Reset();
        Resources::ResetForTests();
        PersistentDataManager::Reset();
        WorldSetup::SetWorld(WorldType::World1);
        TowerSpot::isTutorialStart() = nullptr;
        TowerSpot::hasPlacedFirstTower() = nullptr;
        KillReward::earningsBoost() = nullptr;
    }
};

}  // namespace ok::test
