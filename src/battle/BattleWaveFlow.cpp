// Wave flow: a cleared wave moves the battle on, kills pay, checkpoints and bosses are announced.
#include <algorithm>
#include <string>

#include "battle/Battle.h"
#include "battle/tutorial/TutorialManager.h"
#include "cards/CardsManager.h"
#include "cards/WorldCardType.h"
#include "economy/CoinsManager.h"
#include "economy/KillReward.h"
#include "economy/PrestigeProps.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"
#include "platform/Analytics.h"
#include "towers/TowerSpotManager.h"
#include "towers/TowersController.h"
#include "waves/Waves.h"

namespace ok {

bool Battle::IsWaveCleared() const {
    if (enemiesController_->GetEnemiesCount() != 0 || waves_->IsSpawning()) return false;
    // A wave that expects no kill (or could not be made) would otherwise never clear.
    if (totalEnemiesCurrentWave <= 0) return true;
    return waveProgress_.Full();
}

void Battle::CheckForClearedWave() {
    // A wave whose enemy reached the recipe is lost, never cleared.
    if (enemiesController_->HasEnemyReachedGoal()) return;
    if (!IsWaveCleared()) return;
    if (tutorial_ != nullptr) tutorial_->OnWaveCleared(waves_->GetWaveNumber() + 1);
    NextWave();
}

void Battle::NextWave() {
    retryWaveAttemp = 1;
    // A toss-up card of this world now and then skips a wave.
    const WorldType world = WorldSetup::World();
    float tossUp = 0.0f;
    if (CardsManager::Get().GetCardCount(WorldCardType(world, WorldPropertyType::TossUp)) > 0) {
        tossUp = CardsManager::Get().GetWorldMod(world, WorldPropertyType::TossUp);
    }
    const int step = Random::Shared().Range(0.0f, 1.0f) < tossUp ? 2 : 1;
    SetWave(waves_->GetWaveNumber() + step);
    SaveGameProgressState();
    ShowWaveBanner();
}

void Battle::SetWave(int waveIndex) {
    waveIndex = std::max(0, waveIndex);
    enemiesKilledCurrentWave = 0;
    waves_->SetWave(waveIndex);
    const int world = WorldSetup::WorldIndex();
    int highest = waveIndex;
    if (worldManager_) {
        const int before = worldManager_->GetHighestWaveIndex(world);
        highest = std::max(before, waveIndex);
        worldManager_->SetHighestWaveIndex(world, highest);
        worldManager_->SetCurrentWaveIndex(world, waveIndex);
        if (highest > before) {
            Analytics::Get().NewLevelCompleteEvent(world, {{"highest_wave", highest}});
            Analytics::Get().NewProgressionEvent(ProgressionStatus::Complete, "World_" + std::to_string(world),
                                                 "Wave_" + std::to_string(highest));
        }
    }
    totalEnemiesCurrentWave = waves_->GetTotalKillableEnemyCount();
    waveProgress_.SetWave(waveIndex + 1, highest + 1);
    waveProgress_.SetProgress(0.0f);
}

void Battle::ShowWaveBanner() {
    const int n = GetCurrentWave();
    waveBanner_.SetTexts("  " + std::to_string(n), "Checkpoint", true, false);
    if (n % 5 == 0) {
        waveBanner_.Show([this, n] { UnlockForThisWave(n); });
        return;
    }
    if (!UnlockForThisWave(n) && n >= 2) PlaySound("NewWave", false);
}

void Battle::CheckForBossIncoming() {
    if (!waves_->IsBossIncoming() || IsPaused) return;
    waveBanner_.SetTexts("  Boss", "Incoming", false, true);
    IsPaused = true;
    waveBanner_.Show([this] {
        waves_->ClearBossIncoming();
        IsPaused = false;
    });
}

bool Battle::UnlockForThisWave(int wavenum) {
    if (wavenum < 2 || !towerSpotManager_) return false;
    // The spots that open as this wave's reward open even if their popup was seen before.
    if (towerSpotManager_->UnlockTowerSpots(wavenum)) SaveGameProgressState();
    return false;
}

void Battle::SkipWave() {
    PlaySound("PurchaseSound", false);
    CoinsManager::Get().SubHardCoins(skipWavesHardCost);
    SetWave(GetCurrentWave() + 9);
    SaveGameProgressState();
    IsPaused = true;
}

void Battle::PrestigeWarpToWave1() {
    const int index = waves_->GetWaveNumber();
    if (!PrestigeProps::CanWarp(index) || !worldManager_) return;
    worldManager_->AddCupcakes(WorldSetup::WorldIndex(), worldManager_->GetCupcakeReward(index));
    SetWave(0);
    SaveGameProgressState();
    IsPaused = true;
}

void Battle::EnemiesController_OnEnemyKilled(Enemy* enemy, Tower* tower) {
    if (enemy == nullptr) return;
    const EnemyType kind = enemy->GetEnemyType();
    const KillReward reward = KillReward::ForKill(kind, enemy->Level, towersController_->GetTowerKillRewardMod(tower),
                                                  enemiesController_->GetKillRewardMod(*enemy));
    const Vec2 screen = Camera::Main().WorldToScreen(enemy->GetPosition());
    CoinsManager::Get().AddSoftCoinsWithCeiling(screen, reward.amount, reward.ceiling, 0.625f, 1.0f);
    ++enemiesKilledCurrentWave;
    UpdateWaveProgres();
}

void Battle::UpdateWaveProgres() {
    const float fraction = totalEnemiesCurrentWave > 0
                               ? static_cast<float>(enemiesKilledCurrentWave) / static_cast<float>(totalEnemiesCurrentWave)
                               : 1.0f;
    waveProgress_.SetProgress(fraction);
}

void Battle::IncreaseTotalEnemyCount() {
    ++totalEnemiesCurrentWave;
    UpdateWaveProgres();
}


}  // namespace ok
