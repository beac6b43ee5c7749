#include "support/StressBattle.h"

#include <cstdlib>

#include "battle/Battle.h"
#include "battle/MainScene.h"
#include "app/GameSession.h"
#include "bullets/BulletsController.h"
#include "enemies/EnemiesController.h"
#include "enemies/EnemyDamagePool.h"
#include "enemies/Enemy.h"
#include "enemies/WalkablePath.h"
#include "engine/MainLoop.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TemplateLibrary.h"
#include "meta/WorldSetup.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"
#include "towers/TowersController.h"
#include "ui/UIManager.h"

namespace ok::bench {

StressBattle::StressBattle(WorldType world, int waveIndex, uint64_t seed) {
    char folder[] = "/tmp/ovenkeep-bench-XXXXXX";
    if (mkdtemp(folder) != nullptr) dataFolder_ = folder;
    DataFolder::SetOverride(dataFolder_);
    Log::SetQuiet(true);
    GameSession::End();
    WorldSetup::SetWorld(world);
    Random::Shared().InitState(seed);
    MainScene::Register();
    SceneManager::Get().LoadSceneImmediate(MainScene::Name);
    battle_ = MainScene::ActiveBattle();
    if (battle_ == nullptr) return;
    battle_->SetWave(waveIndex);
    // The wave's reward popup would hold the battle still: a long battle has seen it before.
    UIManager::Get().NotifyRewardPopupConfirmation(WorldSetup::WorldIndex(), waveIndex + 1);
    // The damage numbers grow to their cap as hits peak; a long battle has reached it.
    if (EnemyDamagePool* numbers = EnemyDamagePool::Instance()) {
        for (int i = 0; i < 400; ++i) numbers->Show({0.0f, 0.0f, 0.0f}, 1, false);
    }
}

StressBattle::~StressBattle() {
    SceneManager::Get().Reset();
    TemplateLibrary::Get().Clear();
    DataFolder::SetOverride(std::nullopt);
    std::error_code ec;
    std::filesystem::remove_all(dataFolder_, ec);
}

int StressBattle::PlaceTowers(std::span<const TowerType> kinds, int count, int perRow, int goldEvery) {
    perRow = perRow > 0 ? perRow : 10;
    const float spacing = 4.5f / static_cast<float>(perRow);
    for (int i = 0; i < count && !kinds.empty(); ++i) {
        const Vec2 at{-2.25f + spacing * static_cast<float>(i % perRow), (i / perRow) % 2 == 0 ? 0.3f : -1.7f};
        const bool gold = goldEvery > 0 && i % goldEvery == 0;
        const TowerType kind = kinds[static_cast<std::size_t>(i) % kinds.size()];
        if (battle_->GetTowersController()->CreateTower(kind, at, gold, false) != nullptr) ++towersPlaced_;
    }
    return towersPlaced_;
}

void StressBattle::PrefillPools(std::span<const EnemyType> kinds, int perKind) {
    EnemiesController& enemies = *battle_->GetEnemiesController();
    for (EnemyType kind : kinds) {
        for (int i = 0; i < perKind; ++i) enemies.SpawnEnemy(kind, 1, 1.0f, false, true);
    }
    enemies.ResetEnemies();
}

void StressBattle::Frame(int living, std::span<const EnemyType> kinds, int level, float healthMultiplier) {
    EnemiesController& enemies = *battle_->GetEnemiesController();
    const float wall = 0.9f * enemies.Path()->Length();
    const auto standing = [](const Enemy* enemy) { return !enemy->isDead && !enemy->removeFromActive; };
    // The crowd is counted in the pass that runs the wall, not in passes of its own: bookkeeping
    // of the benchmark, which a big crowd would otherwise pay for as if the battle did.
    int left = 0;  // living as the last frame left them
    for (const Enemy* enemy : enemies.GeneratedEnemies()) left += enemy->isDead ? 0 : 1;
    int n = 0;  // and past the wall
    for (Enemy* enemy : enemies.ActiveEnemies()) {
        if (!standing(enemy)) continue;
        ++left;
        if (enemy->spawnScale >= 1.0f && enemy->distance > wall) {
            enemy->invincible = false;
            enemies.Damage(*enemy, 1e30f, nullptr);
        }
        n += standing(enemy) ? 1 : 0;
    }
    // Pieces of those the wall killed, and whoever the last frame added after its step.
    for (const Enemy* enemy : enemies.GeneratedEnemies()) n += enemy->isDead ? 0 : 1;
    living_ = left;
    for (; n < living && !kinds.empty(); ++n) {
        enemies.SpawnEnemy(kinds[next_++ % kinds.size()], level, healthMultiplier, false, true);
    }
    MainLoop::Tick(1.0f / 60.0f);
}


std::size_t StressBattle::BulletsInFlight() const { return battle_->GetBulletsController()->ActiveBullets().size(); }

int StressBattle::TowersStanding() const { return battle_->GetTowersController()->GetNumTowersPlaced(); }

float StressBattle::GameSeconds() const { return battle_->GameDuration; }

const char* StressBattle::CheckRunning(float secondsBefore, double meanLiving, int wantLiving) const {
    if (Lost()) return "an enemy reached the recipe; the battle stopped";
    if (!(GameSeconds() > secondsBefore)) return "the battle stood still (a popup or banner paused it)";
    if (towersPlaced_ == 0 || TowersStanding() != towersPlaced_) return "the towers placed are not all standing";
    if (meanLiving < 0.9 * wantLiving) return "the crowd fell short of its size";
    return nullptr;
}

bool StressBattle::Lost() const { return battle_->GetEnemiesController()->HasEnemyReachedGoal(); }

}  // namespace ok::bench
