/*
 * Forwards what towers report to process-wide managers and keeps no state of its own, so a caller
 * must hold on to the handle from StartLoop to end that loop with StopLoop.
 */
#include "battle/BattleTowersFeedback.h"

#include "audio/AudioManager.h"
#include "meta/EventManager.h"
#include "meta/ChallengesManager.h"
#include "meta/StatsManager.h"

namespace ok {

void BattleTowersFeedback::PlaySound(std::string_view slot) {
    if (AudioManager* audio = AudioManager::Get()) audio->PlaySlot(slot);
}

int BattleTowersFeedback::StartLoop(std::string_view slot) {
    AudioManager* audio = AudioManager::Get();
    // Without an audio manager the handle is 0, and StopLoop does nothing with it while there is
    // still none.
    return audio != nullptr ? audio->StartLoopingSlot(slot) : 0;
}

void BattleTowersFeedback::StopLoop(int handle) {
    if (AudioManager* audio = AudioManager::Get()) audio->StopLoopingSlot(handle);
}

void BattleTowersFeedback::OnTowerUpgraded(int newLevel) {
    StatsManager& stats = StatsManager::Get();
    stats.IncrementStat(StatType::TowersUpgraded);
    // The count above grows by one whatever the level; the level itself is only offered as a new
    // highest.
    stats.SetHighestStat(StatType::HighestTowerLevel, newLevel);
    ChallengesManager::Get().IncrementChallengesProgress(ChallengesManager::UpgradeTowers);
}

void BattleTowersFeedback::OnSuperchargeBought() {
    StatsManager::Get().IncrementStat(StatType::SuperchargesUsed);
    ChallengesManager::Get().IncrementChallengesProgress(ChallengesManager::SuperchargeTowers);
}

float BattleTowersFeedback::GetSuperchargeCost(float baseCost) const {
    return EventManager::Get().GetSuperchargeCost(baseCost);
}

}  // namespace ok
