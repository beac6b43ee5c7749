// Wave flow: a cleared wave moves the battle on, kills pay, checkpoints, bosses and the rewards
// of a reached wave are announced.
#include <algorithm>

#include <cmath>
#include <string>

#include "battle/Battle.h"
#include "battle/ReviewRequestManager.h"
#include "battle/tutorial/TutorialManager.h"
#include "cards/CardsManager.h"
#include "cards/CurrencyCardType.h"
#include "cards/WorldCardType.h"
#include "economy/CoinsManager.h"
#include "economy/Wallet.h"
#include "enemies/KillReward.h"
#include "core/SaturatingMath.h"
#include "meta/PrestigeProps.h"
#include "ui/ItemProps.h"
#include "economy/rewards/RewardsManager.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "meta/WorldManager.h"
#include "meta/AchievementManager.h"
#include "meta/ChallengesManager.h"
#include "meta/StatsManager.h"
#include "meta/WorldSetup.h"
#include "platform/Analytics.h"
#include "towers/TowerSpotManager.h"
#include "towers/TowersController.h"
#include "ui/RewardPopup.h"
#include "ui/UIManager.h"
#include "waves/Waves.h"

namespace ok {
namespace {

constexpr float kRewardPopupLockSeconds = 1.5f;
constexpr float kRewardPopupImageScale = 1.5f;
// Completing this wave also brings a catapult puzzle piece.
constexpr int kCatapultPieceWave = 4;

// An automatic reward of the wave whose popup the player has not confirmed yet.
bool HasUnconfirmedAnnouncement(int wavenum) {
    const std::optional<RewardItem> r = RewardsManager::Get().GetRewardItem(wavenum, false);
    if (!r || r->ManualClaim()) return false;
    return !UIManager::Get().WasRewardPopoupConfirmed(WorldSetup::WorldIndex(), wavenum);
}

}  // namespace

bool Battle::IsWaveCleared() const {
    if (enemiesController_->HasLivingEnemies() || waves_->IsSpawning()) return false;
    // A wave that expects no kill (or could not be made) would otherwise never clear.
    if (totalEnemiesCurrentWave <= 0) return true;
    return waveProgress_.Full();
}

void Battle::CheckForClearedWave() {
    // A wave whose enemy reached the recipe is lost, never cleared.
    if (enemiesController_->HasEnemyReachedGoal()) return;
    if (!IsWaveCleared()) return;
    AchievementManager::Get().IncrementAchievement(AchievementType::CompleteWave);
    ChallengesManager::Get().IncrementChallengesProgress(ChallengesManager::CompleteWaves);
    StatsManager& stats = StatsManager::Get();
    stats.IncrementStat(StatType::WavesCompleted);
    stats.SetHighestStat(StatType::HighestWave, waves_->GetWaveNumber() + 1);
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
    waveProgress_.SetWave(SaturatingAddInt(waveIndex, 1), SaturatingAddInt(highest, 1));
    waveProgress_.SetProgress(0.0f);
}

void Battle::ShowWaveBanner() {
    const int n = GetCurrentWave();
    waveBanner_.SetTexts("  " + std::to_string(n), "Checkpoint", true, false);
    // The reward popup is about to take the screen.
    if (HasUnconfirmedAnnouncement(n)) UIManager::Get().HideAllPanels();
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
    if (wavenum < 2) return false;
    // The spots of the wave open whatever becomes of its popup: seen before, taken by another
    // reward of the same wave, or skipped for the rating prompt.
    if (towerSpotManager_ && towerSpotManager_->UnlockTowerSpots(wavenum)) SaveGameProgressState();
    // When the rating prompt takes the moment, the reward popup does not open.
    if (ReviewRequestManager::Get().CheckForRequestReview()) return false;

    const std::optional<RewardItem> reward = RewardsManager::Get().GetRewardItem(wavenum, false);
    // Chests and hard currency wait on the progress bar instead.
    if (!reward || reward->ManualClaim()) return false;
    const int world = WorldSetup::WorldIndex();
    if (UIManager::Get().WasRewardPopoupConfirmed(world, wavenum)) return false;
    auto* popup = dynamic_cast<RewardPopup*>(UIManager::Get().GetRewardPopup());
    if (popup == nullptr) return false;

    const int completed = wavenum - 1;
    const std::string title = ItemProps::GetName(reward->GetItemType(), reward->SubType());
    const ItemIcon icon = ItemProps::GetIcon(reward->GetItemType(), reward->SubType(), world);
    popup->SetData(wavenum, title, icon.spriteId, icon.color,
                   std::string("YOU GOT A REWARD FOR ") + "COMPLETING" + " WAVE " + std::to_string(completed) + "!",
                   "CONTINUE", kRewardPopupLockSeconds);
    popup->SetImageScale(kRewardPopupImageScale);

    const double played = StatsManager::Get().GetUnFormattedPlayTime();
    const long long seconds = std::isfinite(played) && played > 0.0 ? std::llround(std::min(played, 1e15)) : 0;
    Analytics::Get().NewCustomEvent("RewardEarned", {{"world_index", world},
                                                     {"reward", title},
                                                     {"wave_completed", completed},
                                                     {"seconds_played", seconds}});
    Analytics::Get().NewDesignEvent("Reward:" + title + ":World_" + std::to_string(world) + ":Wave_" + std::to_string(completed),
                                    static_cast<double>(seconds));
    popup->Show();

    if (completed == kCatapultPieceWave) {
        CardsManager::Get().AddCard(CurrencyCardType::Puzzle(TowerType::Catapult));
        CardsManager::Get().Save();
    }
    return true;
}

bool Battle::SkipWaveOffered() const { return GetHighestWaveIndex() >= GetCurrentWave() + 9; }

bool Battle::SkipWave() {
    if (!Wallet::Pay(Currency::Hard, skipWavesHardCost)) return false;
    PlaySound("PurchaseSound", false);
    SetWave(GetCurrentWave() + 9);
    SaveGameProgressState();
    IsPaused = true;
    return true;
}

void Battle::PrestigeWarpToWave1() {
    const int index = waves_->GetWaveNumber();
    if (!PrestigeProps::CanWarp(index) || !worldManager_) return;
    const int reward = worldManager_->GetCupcakeReward(index);
    SetWave(0);
    StatsManager::Get().IncrementStat(StatType::Prestiges);
    // Wave 1 is on disk before the cupcakes are: a crash in between can lose this prestige's
    // cupcakes, but never leaves a world still far enough to be paid for the same waves twice.
    SaveGameProgressState();
    worldManager_->AddCupcakes(WorldSetup::WorldIndex(), reward);
    IsPaused = true;
}

void Battle::EnemiesController_OnEnemyKilled(Enemy* enemy, Tower* tower) {
    if (enemy == nullptr) return;
    const EnemyType kind = enemy->GetEnemyType();
    const KillReward reward = KillReward::ForKill(kind, enemy->Level, towersController_->GetTowerKillRewardMod(tower),
                                                  enemiesController_->GetKillRewardMod(*enemy));
    // The coins fly on the interface's canvas, from where the enemy fell.
    const Vec2 canvas = Camera::Main().WorldToCanvas(enemy->GetPosition());
    CoinsManager::Get().AddSoftCoinsWithCeiling(canvas, reward.amount, reward.ceiling, 0.625f, 1.0f);
    AchievementManager::Get().IncrementAchievement(AchievementType::KillEnemy);
    StatsManager::Get().IncrementStat(StatType::EnemiesKilled);
    if (!IsBoss(kind)) ChallengesManager::Get().IncrementChallengesProgress(ChallengesManager::KillEnemies);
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
