/*
 * Answers which reward belongs to a wave and which have been claimed. InitRewards loads the
 * world's claims, splits its configured rewards into automatic and claimable lists, adds the tower
 * spots and sorts by wave. Lookups repeat the claimable list with the length of the run and switch
 * to generated hard currency past the last configured wave. Claims are appended to claimedRewards,
 * which also sets where the search for the next unclaimed reward starts; that search result is
 * cached until the claims change.
 */
#include "economy/rewards/RewardsManager.h"

#include "core/SessionSlot.h"

#include <algorithm>
#include <memory>
#include <string>

#include "config/GameConfigManager.h"
#include "core/SaturatingMath.h"
#include "meta/WorldManager.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Log.h"

namespace ok {
namespace {

std::unique_ptr<RewardsManager>& Instance() {
    static SessionSlot<RewardsManager> slot;
    return *slot;
}

// ceil(k x 0.6) for k = 1..10, in integers so that 5 and 10 land on 3 and 6 exactly.
uint64_t GeneratedHardCurrency(int waveNumber) {
    const int k = ((waveNumber - 1) % 10) + 1;
    // Adding 9 before dividing by 10 rounds up: wave 103 has k = 3, and (18 + 9) / 10 = 2, the
    // ceiling of 1.8.
    return static_cast<uint64_t>((k * 6 + 9) / 10);
}

}  // namespace

RewardsManager& RewardsManager::Get() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<RewardsManager>();
    return *instance;
}

void RewardsManager::Reset() { Instance().reset(); }

// The order matters: InitializeRewards clears both lists, so the spots are added after it, and
// sorting has to see the complete lists.
void RewardsManager::InitRewards(int worldIndex, const WorldManager* manager, std::span<const SpotOpening> spots) {
    worldManager = manager;
    LoadClaimedState(worldIndex);
    InitializeRewards(worldIndex);
    CollectTowerSpots(spots);
    SortItems();
}

void RewardsManager::ForgetWorldManager(const WorldManager* manager) {
    // Only the manager in use is forgotten, so the late teardown of an old one leaves its
    // successor in place.
    if (worldManager == manager) worldManager = nullptr;
}

void RewardsManager::LoadClaimedState(int worldIndex) {
    worldIndex_ = worldIndex;
    // The cached reward was found with the previous claims and perhaps for another world.
    nextUnclaimed_.reset();
    auto saved = PersistentDataManager::Get().LoadRewards(worldIndex);
    claimedRewards = saved ? std::move(*saved) : RewardsDataV2{};
}

void RewardsManager::InitializeRewards(int worldIndex) {
    // Cleared before the config check, so a world without balance data ends up with no rewards
    // instead of keeping those of the world before.
    rewardItems_.clear();
    claimableRewardItems_.clear();
    runLength_ = 0;
    const GameConfig::Root* config = GameConfigManager::GameConfig();
    if (config == nullptr || worldIndex < 0 || static_cast<std::size_t>(worldIndex) >= config->balance.worlds.size()) {
        Log::Warning("No balance for world " + std::to_string(worldIndex) + "; it has no wave rewards");
        return;
    }
    const GameConfig::World& world = config->balance.worlds[static_cast<std::size_t>(worldIndex)];
    // The run is what the wave creator repeats: up to the last keyframe.
    for (auto it = world.waves.rbegin(); it != world.waves.rend(); ++it) {
        if (it->blend_mode == GameConfig::WaveData::BlendMode::Keyframe) {
            // A last keyframe with number 49 makes a run of 50 waves. Without a keyframe the
            // length stays 0, and GetRewardItem then finds no configured claimable reward.
            runLength_ = it->number + 1;
            break;
        }
    }
    for (const GameConfig::Reward& reward : world.rewards) {
        // The document counts waves from 1 and the item from 0: an unlock at wave 5 is stored as
        // index 4.
        RewardItem item(reward.type, reward.sub_type, reward.wave_unlock - 1, reward.amount);
        (item.ManualClaim() ? claimableRewardItems_ : rewardItems_).push_back(item);
    }
}

void RewardsManager::CollectTowerSpots(std::span<const SpotOpening> spots) {
    for (const SpotOpening& spot : spots) {
        // Spots that open before this wave are not listed as rewards. The amount is 0 because the
        // item stands for the spot itself, named by its sub type.
        if (spot.wave >= kFirstTowerSpotRewardWave) rewardItems_.emplace_back(ItemType::TowerSpot, spot.spotId, spot.wave - 1, 0);
    }
}

void RewardsManager::SortItems() {
    // Stable, so rewards of one wave keep the document's order, configured before spots.
    auto byWave = [](const RewardItem& a, const RewardItem& b) { return a.WaveIndex() < b.WaveIndex(); };
    std::stable_sort(rewardItems_.begin(), rewardItems_.end(), byWave);
    std::stable_sort(claimableRewardItems_.begin(), claimableRewardItems_.end(), byWave);
}

std::optional<RewardItem> RewardsManager::GetRewardItem(int waveNumber, bool claimable) const {
    if (!claimable) {
        for (const RewardItem& item : rewardItems_) {
            if (item.WaveIndex() + 1 == waveNumber) return item;
        }
        return std::nullopt;
    }
    if (waveNumber > kLastConfiguredWave) {
        return RewardItem(ItemType::HardCurrency, 0, waveNumber, GeneratedHardCurrency(waveNumber));
    }
    // Wave numbers below 1 match nothing, not even a reward configured at wave 0.
    if (waveNumber < 1 || runLength_ <= 0) return std::nullopt;
    // Maps a wave to its place in the first run: with a run of 50, wave 73 becomes (72 % 50) + 1 =
    // 23.
    const int inRun = ((waveNumber - 1) % runLength_) + 1;
    for (const RewardItem& item : claimableRewardItems_) {
        if (item.WaveIndex() + 1 == inRun) return item;
    }
    return std::nullopt;
}

int RewardsManager::HighestWaveIndex() const {
    return worldManager != nullptr ? worldManager->GetHighestWaveIndex(worldIndex_) : 0;
}

bool RewardsManager::HasClaimEntry(int waveNumber) const {
    return std::any_of(claimedRewards.claimed_items.begin(), claimedRewards.claimed_items.end(),
                       [waveNumber](const RewardsDataV2::ClaimedItemData& c) { return c.wave_number == waveNumber; });
}

bool RewardsManager::IsClaimed(int waveNumber) const {
    const std::optional<RewardItem> r = GetRewardItem(waveNumber, true);
    if (!r) return false;
    if (!r->ManualClaim()) return HighestWaveIndex() >= r->WaveIndex();
    // Entries match the exact number passed in, so to ask about a configured reward in a later
    // run, pass the reward's own wave.
    return HasClaimEntry(waveNumber);
}

std::optional<RewardItem> RewardsManager::GetNextUnclaimedReward() const {
    if (nextUnclaimed_) return *nextUnclaimed_;
    const auto& claimed = claimedRewards.claimed_items;
    // The search resumes at the entry added last, so the order of claimed_items matters. Starting
    // at 0 is harmless, since wave 0 has no claimable reward.
    const int start = claimed.empty() ? 0 : claimed.back().wave_number;
    std::optional<RewardItem> found;
    for (int i = 0; i < kSearchLength && !found; ++i) {
        // Saturating, so a huge wave number from the save cannot overflow the sum.
        std::optional<RewardItem> r = GetRewardItem(SaturatingAddInt(start, i), true);
        // Checked under the reward's own wave, so a configured reward once claimed stays claimed
        // in every later run.
        if (r && !IsClaimed(SaturatingAddInt(r->WaveIndex(), 1))) found = r;
    }
    nextUnclaimed_ = found;
    return found;
}

std::optional<RewardItem> RewardsManager::FindNextAutoclaimableReward(int waveNumber) const {
    for (const RewardItem& item : rewardItems_) {
        // Strictly later than the given wave: for wave 5 the index must be above 4, which means
        // wave 6 or later. As the list is sorted, the first match is the nearest.
        if (item.WaveIndex() > waveNumber - 1) return item;
    }
    return std::nullopt;
}

// Only records and saves the claim; nothing is credited here. True means that a new entry was
// added.
bool RewardsManager::ClaimItem(int waveNumber) {
    if (!GetRewardItem(waveNumber, true)) {
        Log::Error("No claimable reward at wave " + std::to_string(waveNumber) + ".");
        return false;
    }
    if (IsClaimed(waveNumber)) {
        Log::Warning("Reward at wave " + std::to_string(waveNumber) + " is already claimed.");
        return false;
    }
    Append(waveNumber);
    Save();
    return true;
}

// Changes memory only, so several claims can share one Save. The cached next reward is dropped
// because it may be the one just claimed.
void RewardsManager::Append(int waveNumber) {
    claimedRewards.claimed_items.push_back({waveNumber});
    nextUnclaimed_.reset();
}

void RewardsManager::Save() { PersistentDataManager::Get().SaveRewards(worldIndex_, claimedRewards); }

void RewardsManager::Debug_ClaimRewardsUpToHighestWave() {
    const int highestWaveNumber = SaturatingAddInt(HighestWaveIndex(), 1);
    bool any = false;
    // Each claim moves the search on; the bound only guards against a broken record.
    for (int guard = 0; guard < 100000; ++guard) {
        const std::optional<RewardItem> r = GetNextUnclaimedReward();
        // Compares wave numbers, not indices: a highest index of 9 lets rewards up to wave 10
        // through.
        if (!r || SaturatingAddInt(r->WaveIndex(), 1) > highestWaveNumber) break;
        Append(SaturatingAddInt(r->WaveIndex(), 1));
        any = true;
    }
    if (any) Save();
}

}  // namespace ok
