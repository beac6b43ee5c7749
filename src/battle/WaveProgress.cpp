/*
 * Keeps a target and a shown value for the bar, and lets the shown value chase the target in real
 * time. SetWave refreshes the wave text and the next reward, and a tap on the reward icon claims
 * it first and then hands out the coins or the chest. Both reward lookups go through
 * RewardsManager.
 */
#include "battle/WaveProgress.h"

#include "core/SessionValue.h"

#include <algorithm>
#include <cmath>

#include "battle/tutorial/TutorialManager.h"
#include "economy/CoinsManager.h"
#include "economy/rewards/RewardsManager.h"
#include "meta/WorldSetup.h"
#include "platform/Log.h"

namespace ok {

// Returns a reference so that start-up code can assign the granter through it.
WaveProgress::ChestGranter& WaveProgress::grantChest() {
    static SessionValue<ChestGranter> value{nullptr};
    return *value;
}

void WaveProgress::SetProgress(float target) {
    progress = std::isfinite(target) ? std::max(0.0f, target) : 0.0f;
    // An exact 0 empties the bar at once; a lower target above 0 pulls the shown value down at the
    // next Update, through its clamp.
    if (progress == 0.0f) displayed_ = 0.0f;
}

void WaveProgress::SetWave(int wave, int highestWave) {
    waveNumber = wave;
    const std::optional<RewardItem> next = RewardsManager::Get().FindNextAutoclaimableReward(highestWave);
    nextRewardWave_ = next ? next->WaveIndex() : -1;
    RefreshText();
    RefreshNextReward();
}

void WaveProgress::Update(float realDt) {
    sparkles_ = displayed_ < progress;
    // At 0.5 per second an empty bar needs 2 seconds to show a full wave. The clamp below stops
    // the last step from overshooting the target.
    if (sparkles_ && realDt > 0.0f) displayed_ += fillSpeed * realDt;
    displayed_ = std::clamp(displayed_, 0.0f, progress);
    RefreshNextReward();
}

void WaveProgress::RefreshText() {
    // The next announced reward comes as its wave (index + 1) starts, the wave a locked spot
    // names too; a bare "4/4" read as a wave count.
    waveText_ = "WAVE " + std::to_string(waveNumber);
    if (nextRewardWave_ >= 0) waveText_ += " \u00b7 REWARD AT WAVE " + std::to_string(nextRewardWave_ + 1);
}

void WaveProgress::RefreshNextReward() { currentReward = RewardsManager::Get().GetNextUnclaimedReward(); }

bool WaveProgress::UiEvent_NextRewardClicked(Vec2 from) {
    RefreshNextReward();
    if (!NextRewardClaimable()) return false;
    const RewardItem reward = *currentReward;
    // Claims use the one-based wave: a reward with index 4 is claimed at 5, the wave number at
    // which NextRewardClaimable turns true.
    const int claimedAt = reward.WaveIndex() + 1;
    // The claim comes before the grant, so a refused claim hands out nothing.
    if (!RewardsManager::Get().ClaimItem(claimedAt)) return false;
    if (reward.GetItemType() == ItemType::HardCurrency) {
        CoinsManager::Get().AddHardCoins(from, reward.Amount());
    } else if (reward.GetItemType() == ItemType::Chest) {
        const auto chest = static_cast<ChestType>(reward.SubType());
        // Tools built without chests leave the seam unset: the claim stays recorded.
        const ChestGranter grant = grantChest();
        if (grant == nullptr || !grant(chest, WorldSetup::World())) {
            Log::Warning("No chest can be opened yet; the chest reward of wave " + std::to_string(claimedAt) +
                         " is recorded as claimed");
        }
    }
    if (TutorialManager* tutorial = TutorialManager::Get()) tutorial->OnNextRewardTapped();
    RefreshNextReward();
    return true;
}

}  // namespace ok
