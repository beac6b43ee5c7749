#pragma once
// When a world may be sent back to its first wave, and what that earns.
namespace ok {

class PrestigeProps {
public:
    // Wave 20 (index 19) is the first from which a prestige is offered.
    static constexpr int MinWarpWaveIndex = 19;
    static constexpr float RewardBonusPerCupcake = 0.01f;

    static bool CanWarp(int waveIndex) { return waveIndex > MinWarpWaveIndex - 1; }
    // ceil(s × (waveIndex + 1)), s being the current world's Shortorder card value (1 without it).
    static int GetCupcakeReward(int waveIndex);
    static float GetRewardBonusPerCupcake() { return RewardBonusPerCupcake; }
};

}  // namespace ok
