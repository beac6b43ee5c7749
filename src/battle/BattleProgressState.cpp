// Saving the running battle at its save moments and rebuilding it at start-up.
#include <algorithm>
#include <set>
#include <string>

#include "battle/Battle.h"
#include "cards/CardsManager.h"
#include "economy/Resources.h"
#include "meta/AchievementManager.h"
#include "meta/ChallengesManager.h"
#include "meta/StatsManager.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"
#include "persistence/DocumentWriter.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Log.h"
#include "towers/Tower.h"
#include "towers/TowerKinds.h"
#include "towers/TowerSpot.h"
#include "towers/TowerSpotManager.h"
#include "towers/TowersController.h"
#include "waves/Waves.h"

namespace ok {
namespace {

// Far beyond any wave or level a player reaches; larger saved values are damage, not progress.
constexpr int kMaxSavedWave = 1'000'000;
constexpr int kMaxSavedLevel = 100'000;

// The range test must come first: a damaged save can hold any number, and TowerKindOf is asked
// only about kinds inside the table's count. Retired kinds are refused as well.
bool IsBuildableKind(TowerType type) {
    const int raw = static_cast<int>(type);
    return raw >= 0 && raw < kTowerTypeCount && !TowerKindOf(type).Retired();
}

}  // namespace

void Battle::SaveGameProgressState() {
    // Lives until the function returns, so every save below happens within this one moment.
    const DocumentWriter::Moment moment;
    if (worldManager_) worldManager_->Save();
    // Without waves or spots there is no battle to record; the world manager has been saved by
    // then.
    if (!waves_ || !towerSpotManager_) return;

    PersistentDataManager& data = PersistentDataManager::Get();
    const int world = WorldSetup::WorldIndex();
    GameProgressDataV3 record;
    record.wave = waves_->GetWaveNumber();
    record.highestWave = GetHighestWaveIndex();
    record.gameDuration = GameDuration;
    // Stored without a world index, unlike the battle record and the soft balance, so all worlds
    // share the fast-forward time and mode.
    data.SaveFastForward(fastForward_.GetFastForwardTime(), fastForward_.fastForwardMode);
    for (const TowerSpot* spot : towerSpotManager_->GetTowerSpots()) {
        const Tower* tower = spot->GetTower();
        if (tower == nullptr) continue;
        // The values are matched to the fields by position, so their order must follow the
        // record's declaration. The spot's Id is stored, not its place in the list, and loading
        // finds the spot by it.
        record.towers.push_back({tower->TowerType, tower->Level, spot->Id, tower->KillCount, tower->TargetMode,
                                 tower->TotalCost, tower->ChargeTime});
    }
    data.SaveGameProgress(world, record);
    data.SaveSoft(world, Resources::Get().Soft);
    StatsManager::Get().Save();
    // The day's challenges ride along, so a restart keeps what was counted since the last claim.
    AchievementManager::Get().Save();
    ChallengesManager::Get().Save();
}

// Balances, fast-forward and the shield are restored even when no battle was saved. False means
// only that there is no record; a damaged one is repaired or partly skipped and still gives true.
bool Battle::LoadGameProgressState() {
    PersistentDataManager& data = PersistentDataManager::Get();
    const int world = WorldSetup::WorldIndex();
    Resources::Get().LoadBalances(world);
    fastForward_.SetFastForwardTime(data.LoadFastForwardTimer());
    SetFastForwardMode(data.LoadFastForwardMode());
    // Set directly instead of through SetRecipeProtection, which would write the value just read
    // back to storage.
    recipeProtection_ = std::max(0, data.LoadForceFieldMode(world));
    ApplyShield();

    const auto record = data.LoadGameProgress(world);
    if (!record) return false;

    int wave = record->wave;
    if (wave < 0 || wave > kMaxSavedWave) {
        Log::Warning("Saved battle has wave " + std::to_string(wave) + "; starting at wave 1 instead.");
        wave = 0;
    }
    SetWave(wave);
    // The finite test is needed because an infinite duration would pass through max unchanged.
    GameDuration = std::isfinite(record->gameDuration) ? std::max(0.0f, record->gameDuration) : 0.0f;

    std::set<int> usedSpots;
    for (const GameProgressDataV3::TowerData& entry : record->towers) {
        TowerSpot* spot = towerSpotManager_->GetTowerSpotById(entry.spot_id);
        if (spot == nullptr) continue;  // the world no longer has that spot
        if (!IsBuildableKind(entry.type)) {
            Log::Warning("Saved tower of unknown kind " + std::to_string(static_cast<int>(entry.type)) + " skipped.");
            continue;
        }
        // The first entry for a spot wins: of two towers saved on spot 4, the second fails to
        // insert and is skipped. This runs after the kind check, so an unbuildable entry does not
        // use up the spot for a later good one.
        if (!usedSpots.insert(entry.spot_id).second || !spot->IsAvailable()) {
            Log::Warning("Saved tower on spot " + std::to_string(entry.spot_id) + " skipped: the spot is taken.");
            continue;
        }
        // Gold is not part of the saved tower; it is worked out from the cards as they stand at
        // load.
        const bool gold = CardsManager::Get().IsItemMaxed(CardCategory::Tower, static_cast<int32_t>(entry.type));
        Tower* tower = towersController_->CreateTower(entry.type, spot->GetTowerLocation(), gold, false);
        if (tower == nullptr) continue;
        tower->KillCount = std::max(0, entry.kills);
        // A saved level of 0 becomes 1 and one of 250,000 becomes 100,000, so the tower is kept
        // instead of lost.
        tower->Level = std::clamp(entry.level, 1, kMaxSavedLevel);
        const int mode = static_cast<int>(entry.target_mode);
        // The mode is range-checked as a number, since a saved enum can hold a value with no name;
        // anything outside falls back to First.
        tower->TargetMode = mode >= 0 && mode <= static_cast<int>(TowerTargetMode::All) ? entry.target_mode
                                                                                        : TowerTargetMode::First;
        tower->TotalCost = entry.total_cost;
        tower->ChargeTime = std::isfinite(entry.charge_time) ? std::max(0.0f, entry.charge_time) : 0.0f;
        // Compared after the repairs, so a difference shows that a value was changed. It is only
        // logged, and the tower still takes its spot.
        if (tower->Level != entry.level || tower->TargetMode != entry.target_mode) {
            Log::Warning("Saved tower on spot " + std::to_string(entry.spot_id) + " had an impossible level or target mode.");
        }
        spot->SetTower(tower);
    }
    return true;
}

// Starting soft currency is given only when no battle record exists, and after the load attempt,
// which has already read the world's balances.
void Battle::InitGameProgressState() {
    if (!LoadGameProgressState()) {
        Resources::Get().ApplyStartingSoft();
        SetWave(0);
    }
}

}  // namespace ok
