#pragma once
// A battle's enemy side without the battle: pools of every kind over a bare template, a
// straight path from (0, 0) to (10, 0), a fake battle that records what it is told, and a
// seeded controller. Enemies are placed by hand where a test needs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawner.h"
#include "enemies/IEnemiesBattle.h"
#include "enemies/WalkablePath.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "support/EnemyBalanceFixture.h"

namespace ok::test {

class FakeBattle final : public IEnemiesBattle {
public:
    int GetRecipeProtection() const override { return protection; }
    void SetRecipeProtection(int mode) override { protection = mode; }
    void IncreaseTotalEnemyCount() override { ++extraEnemies; }
    bool UIShouldPauseGame() const override { return false; }
    void PlaySound(std::string_view slot, bool) override {
        ++soundCount;
        if (recordSounds) sounds.emplace_back(slot);
    }
    void OnRecipeProtectionAbsorbed() override { ++absorbed; }

    int Count(std::string_view slot) const {
        int n = 0;
        for (const std::string& s : sounds) n += s == slot ? 1 : 0;
        return n;
    }

    int protection = 0;
    int extraEnemies = 0;
    int absorbed = 0;
    int soundCount = 0;
    bool recordSounds = true;  // off where the test counts allocations
    std::vector<std::string> sounds;
};

struct Kill {
    Enemy* enemy;
    EnemyType type;
    Tower* tower;
};

class EnemiesFixture : public ::testing::Test {
protected:
    static constexpr int kPoolSize = 2;

    EnemiesFixture() {
        prefab.AddComponent<Collider2D>().radius = 0.2f;
        for (int i = 0; i < kEnemyTypeCount; ++i) {
            spawner.AddEnemyType(static_cast<EnemyType>(i), prefab, container, kPoolSize);
        }
        ctrl.Init(spawner, path, &battle);
        ctrl.SetRandom(&rng);
        ctrl.OnEnemyKilled.Add([this](Enemy* enemy, Tower* tower) { kills.push_back({enemy, enemy->EnemyType, tower}); });
    }

    // A grown enemy on the path line at that distance (no random offset), in the active list.
    Enemy& Place(EnemyType type, float distance, float health = -1.0f) {
        Enemy* enemy = ctrl.SpawnEnemy(type, 1, 1.0f, false, true);
        EXPECT_NE(enemy, nullptr);
        enemy->randomPositionOffset = {};
        enemy->distance = distance;
        if (health >= 0.0f) enemy->health = health;
        enemy->SetPosition(path.GetCoordinates(distance));
        return *enemy;
    }

    // Steps until every enemy alive now and every piece it leaves behind has been killed.
    void KillEverything() {
        for (int round = 0; round < 10; ++round) {
            ctrl.Update(0.0f);
            bool any = false;
            for (Enemy* enemy : std::vector<Enemy*>(ctrl.ActiveEnemies())) {
                if (enemy->isDead) continue;
                any = true;
                enemy->spawnScale = 1.0f;
                ctrl.Damage(*enemy, 1e9f, nullptr);
            }
            if (!any && ctrl.GeneratedEnemies().empty()) return;
        }
    }

    BalanceScope balance;
    GameObject container{"Enemies"};
    GameObject prefab{"Enemy"};
    EnemySpawner spawner;
    std::vector<Vec2> nodes{{0, 0}, {10, 0}};
    WalkablePath path{nodes};
    FakeBattle battle;
    Random rng{1234};
    EnemiesController ctrl;
    std::vector<Kill> kills;
};

}  // namespace ok::test
