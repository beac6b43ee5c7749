#pragma once
// The wave rewards of the world being played and what of them the player has claimed.
//
// Automatic rewards (tower kinds, keys, spots, ribbons, cupcakes ...) are announced when their
// wave starts and counted elsewhere from the highest wave reached; claimable ones (chests and
// hard currency) wait on the progress bar until tapped, and every claim is saved per world
// ("world_{0}_rewards"). Configured claimable rewards repeat with every run of the world's waves
// up to wave 100; past it each wave brings a little hard currency.
//
// One instance for the app; every battle start replaces the lists and the claim record with
// those of its world.
#include <span>
#include <cstdint>
#include <optional>
#include <vector>

#include "economy/rewards/RewardItem.h"
#include "persistence/records/RewardsDataV2.h"

namespace ok {

class WorldManager;

class RewardsManager {
public:
    // Past this wave number every wave brings a generated hard-currency reward.
    static constexpr int kLastConfiguredWave = 100;
    // How many wave numbers the search for the next unclaimed reward looks at.
    static constexpr int kSearchLength = 500;
    // Spots opening at this wave or later are announced as rewards.
    static constexpr int kFirstTowerSpotRewardWave = 3;

    static RewardsManager& Get();
    // Tests: forget everything.
    static void Reset();

    // A tower spot of the battle and the wave it opens at.
    struct SpotOpening {
        int spotId = 0;
        int wave = 0;
    };

    // At battle start: the world's lists and claim record (an empty record when none is saved),
    // and the battle's spots, those opening late enough being announced as rewards.
    void InitRewards(int worldIndex, const WorldManager* worldManager, std::span<const SpotOpening> spots = {});
    // The battle that owned the world manager is going away.
    void ForgetWorldManager(const WorldManager* worldManager);

    // The reward of a one-based wave number: an automatic one, or a claimable one (generated past
    // wave 100, repeating with the run below it).
    [[nodiscard]] std::optional<RewardItem> GetRewardItem(int waveNumber, bool claimable) const;
    // The first claimable reward after the last claim that is not claimed yet.
    [[nodiscard]] std::optional<RewardItem> GetNextUnclaimedReward() const;
    // The first automatic reward with WaveIndex > waveNumber - 1.
    [[nodiscard]] std::optional<RewardItem> FindNextAutoclaimableReward(int waveNumber) const;
    [[nodiscard]] bool IsClaimed(int waveNumber) const;
    // Records and saves the claim; false (logged) when there is nothing to claim at that wave or
    // it was claimed already, so the caller grants nothing.
    bool ClaimItem(int waveNumber);

    // Developer tools: claims everything claimable up to the highest wave reached.
    void Debug_ClaimRewardsUpToHighestWave();

    [[nodiscard]] int WorldIndex() const { return worldIndex_; }
    [[nodiscard]] const std::vector<RewardItem>& RewardItems() const { return rewardItems_; }
    [[nodiscard]] const std::vector<RewardItem>& ClaimableRewardItems() const { return claimableRewardItems_; }
    [[nodiscard]] const RewardsDataV2& ClaimedRewards() const { return claimedRewards; }

private:
    void LoadClaimedState(int worldIndex);
    void InitializeRewards(int worldIndex);
    void CollectTowerSpots(std::span<const SpotOpening> spots);
    void SortItems();
    [[nodiscard]] bool HasClaimEntry(int waveNumber) const;
    [[nodiscard]] int HighestWaveIndex() const;
    void Append(int waveNumber);
    void Save();

    int worldIndex_ = 0;
    int runLength_ = 0;
    const WorldManager* worldManager = nullptr;
    std::vector<RewardItem> rewardItems_;
    std::vector<RewardItem> claimableRewardItems_;
    RewardsDataV2 claimedRewards;
    // The progress bar asks every frame; the answer only changes with the claims.
    mutable std::optional<std::optional<RewardItem>> nextUnclaimed_;
};

}  // namespace ok
