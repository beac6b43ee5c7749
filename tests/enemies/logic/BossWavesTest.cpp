// Every world's boss waves, played headless in the real battle to the end of the wave: nothing
// crashes, and every enemy that came onto the path (split pieces and minions included) is
// accounted for as killed or escaped, and the wave's expected count matches what came.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "cards/CardProps.h"
#include "cards/CardsManager.h"
#include "config/GameConfigManager.h"
#include "economy/CoinsManager.h"
#include "economy/Resources.h"
#include "economy/RewardHelper.h"
#include "economy/rewards/RewardsManager.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyHandle.h"
#include "enemies/EnemyProps.h"
#include "enemies/EnemySpawner.h"
#include "enemies/WalkablePath.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "meta/WorldSetup.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Log.h"
#include "support/TempDataFolder.h"
#include "towers/TowersController.h"
#include "ui/UIManager.h"
#include "waves/Waves.h"
#include "app/GameSession.h"

namespace ok::test {
namespace {

void ResetStatics() {
    GameSession::End();
    Random::Shared().InitState(1234);
}

// Who came onto the path during one wave and how each one left it.
class Ledger {
public:
    void Track(const EnemiesController& ctrl) {
        for (const auto* list : {&ctrl.ActiveEnemies(), &ctrl.GeneratedEnemies()}) {
            for (Enemy* enemy : *list) {
                const EnemyHandle handle(enemy);
                if (std::find(seen_.begin(), seen_.end(), handle) == seen_.end()) seen_.push_back(handle);
            }
        }
        // Gone without a kill: walked into the recipe.
        std::erase_if(seen_, [this](const EnemyHandle& h) {
            if (h.IsValid()) return false;
            if (std::find(killed_.begin(), killed_.end(), h) == killed_.end()) ++escaped;
            return true;
        });
    }
    void Killed(Enemy* enemy) {
        killed_.emplace_back(enemy);
        ++kills;
    }

    int kills = 0;
    int escaped = 0;

private:
    std::vector<EnemyHandle> seen_;
    std::vector<EnemyHandle> killed_;
};

uint64_t HandedOut(const EnemySpawner& spawner) {
    uint64_t n = 0;
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        if (const auto* pool = spawner.Pool(static_cast<EnemyType>(i))) n += pool->HandedOutCount();
    }
    return n;
}

bool HasBoss(const GameConfig::WaveData& wave) {
    return std::any_of(wave.enemies.begin(), wave.enemies.end(),
                       [](const GameConfig::WaveEnemyData& g) { return EnemyProps::IsBoss(g.type); });
}

class BossWaves : public ::testing::TestWithParam<WorldType> {
protected:
    void SetUp() override {
        ResetStatics();
        Log::SetQuiet(true);
    }
    void TearDown() override {
        Log::SetQuiet(false);
        ResetStatics();
    }
    TempDataFolder data_;
};

TEST_P(BossWaves, PlayToTheirEndWithEveryEnemyAccountedFor) {
    WorldSetup::SetWorld(GetParam());
    MainScene::Register();
    ASSERT_TRUE(SceneManager::Get().LoadSceneImmediate(MainScene::Name));
    Battle* battle = MainScene::ActiveBattle();
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(battle->Initialized());
    EnemiesController& ctrl = *battle->GetEnemiesController();
    const float length = ctrl.Path()->Length();
    ASSERT_GT(length, 0.0f);
    // One tower near the portal, so the battle runs and the bosses' stomps have a target.
    const Vec2 start = ctrl.Path()->GetStartPoint();
    ASSERT_NE(battle->GetTowersController()->CreateTower(TowerType::CookieJar, start + Vec2{0.6f, 0.0f}, false, false),
              nullptr);

    // The reward popups of the waves that follow a boss wave would hold the battle: seen before.
    for (const RewardItem& reward : RewardsManager::Get().RewardItems()) {
        UIManager::Get().NotifyRewardPopupConfirmation(static_cast<int>(GetParam()), reward.WaveIndex() + 1);
    }

    Ledger ledger;
    int killedAtLastKill = 0;
    int expectedAtLastKill = 0;
    ctrl.OnEnemyKilled.Add([&](Enemy* enemy, Tower*) {
        ledger.Killed(enemy);
        killedAtLastKill = battle->enemiesKilledCurrentWave;
        expectedAtLastKill = battle->totalEnemiesCurrentWave;
    });

    const auto& waves = GameConfigManager::GameConfig()->balance.worlds.at(static_cast<std::size_t>(GetParam())).waves;
    int played = 0;
    for (const GameConfig::WaveData& entry : waves) {
        if (!HasBoss(entry)) continue;
        ++played;
        SCOPED_TRACE("wave index " + std::to_string(entry.number));
        ctrl.ResetEnemies();
        battle->SetWave(entry.number);
        ledger = Ledger();
        const int scheduled = battle->totalEnemiesCurrentWave;
        const uint64_t handedOutBefore = HandedOut(*battle->GetEnemySpawner());
        bool bossSeen = false;
        float elapsed = 0;
        // A stand-in for the towers: ordinary enemies fall at half way, bosses near the end, so
        // every boss makes all of its stops first.
        while (battle->GetWaves()->GetWaveNumber() == entry.number && elapsed < 900.0f) {
            MainLoop::Tick(1.0f / 60.0f);
            elapsed += 1.0f / 60.0f;
            ledger.Track(ctrl);
            for (Enemy* enemy : std::vector<Enemy*>(ctrl.ActiveEnemies())) {
                if (enemy->isDead || enemy->spawnScale < 1.0f) continue;
                const bool boss = EnemyProps::IsBoss(enemy->EnemyType);
                bossSeen = bossSeen || boss;
                if (enemy->distance > (boss ? 0.85f : 0.5f) * length) ctrl.Damage(*enemy, 1e12f, nullptr);
            }
        }
        ledger.Track(ctrl);
        EXPECT_TRUE(bossSeen);
        ASSERT_NE(battle->GetWaves()->GetWaveNumber(), entry.number) << "the wave never ended";
        const int spawned = static_cast<int>(HandedOut(*battle->GetEnemySpawner()) - handedOutBefore);
        EXPECT_EQ(ledger.kills + ledger.escaped, spawned);
        EXPECT_EQ(ledger.escaped, 0);
        EXPECT_EQ(killedAtLastKill, ledger.kills);
        EXPECT_EQ(expectedAtLastKill, spawned);  // minions raised the expected count one by one
        EXPECT_GE(expectedAtLastKill, scheduled);
    }
    EXPECT_GT(played, 0);
}

INSTANTIATE_TEST_SUITE_P(, BossWaves, ::testing::Values(WorldType::World1, WorldType::World2, WorldType::World3),
                         [](const auto& info) { return "World" + std::to_string(static_cast<int>(info.param) + 1); });

}  // namespace
}  // namespace ok::test
