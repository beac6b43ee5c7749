#pragma once
// The progress bar at the top of the battle: the fraction of the wave's expected kills, shown
// climbing at its own pace, the wave number with the wave of the next automatic reward, and the
// next claimable reward's icon. A wave counts as cleared only once the shown value has reached 1.
#include <cstdint>
#include <optional>
#include <string>

#include "config/Types.h"
#include "economy/rewards/RewardItem.h"
#include "engine/Math.h"

namespace ok {

class WaveProgress {
public:
    static constexpr float fillSpeed = 0.5f;  // fraction per real second

    // Opens a chest claimed from the bar. Unset: the claim is recorded and logged.
    using ChestGranter = bool (*)(ChestType chest, WorldType world);
    static ChestGranter& grantChest();


    // A target of 0 also empties the bar at once.
    void SetProgress(float target);
    // The one-based wave shown and the highest wave number reached.
    void SetWave(int wave, int highestWave);
    // Real frame time: the bar climbs in real time, whatever the game speed. Also refreshes
    // the next-reward icon.
    void Update(float realDt);

    [[nodiscard]] float Target() const { return progress; }
    [[nodiscard]] float Displayed() const { return displayed_; }
    // More kills than expected push the target past 1; any shown value of 1 or more is full.
    [[nodiscard]] bool Full() const { return displayed_ >= 1.0f; }
    [[nodiscard]] bool SparklesPlaying() const { return sparkles_; }
    [[nodiscard]] int WaveNumber() const { return waveNumber; }
    [[nodiscard]] const std::string& WaveText() const { return waveText_; }
    // Shown with "/" after the wave; a negative value shows none.
    void SetNextRewardWave(int waveIndex) { nextRewardWave_ = waveIndex; RefreshText(); }

    // --- The next-reward icon ---
    void RefreshNextReward();
    [[nodiscard]] const std::optional<RewardItem>& CurrentReward() const { return currentReward; }
    // Shown once the shown wave has reached the reward's wave index.
    [[nodiscard]] bool NextRewardShown() const { return currentReward.has_value() && waveNumber >= currentReward->WaveIndex(); }
    // Lit, pulsing and tappable one wave later.
    [[nodiscard]] bool NextRewardClaimable() const { return currentReward.has_value() && waveNumber >= currentReward->WaveIndex() + 1; }
    // The icon tapped (from: its canvas position, where the coins fly from). Claims the reward
    // and grants it; false when nothing could be claimed.
    bool UiEvent_NextRewardClicked(Vec2 from);

private:
    void RefreshText();

    float progress = 0.0f;
    float displayed_ = 0.0f;
    bool sparkles_ = false;
    int waveNumber = 1;
    int nextRewardWave_ = -1;
    std::string waveText_ = "WAVE 1";
    std::optional<RewardItem> currentReward;
};

}  // namespace ok
