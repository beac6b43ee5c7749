#pragma once
// The progress bar at the top of the battle: the fraction of the wave's expected kills, shown
// climbing at its own pace. A wave counts as cleared only once the shown value has reached 1.
#include <string>

namespace ok {

class WaveProgress {
public:
    static constexpr float fillSpeed = 0.5f;  // fraction per real second

    // A target of 0 also empties the bar at once.
    void SetProgress(float target);
    void SetWave(int wave, int highestWave);
    // Real frame time: the bar climbs in real time, whatever the game speed.
    void Update(float realDt);

    [[nodiscard]] float Target() const { return progress; }
    [[nodiscard]] float Displayed() const { return displayed_; }
    // More kills than expected push the target past 1; any shown value of 1 or more is full.
    [[nodiscard]] bool Full() const { return displayed_ >= 1.0f; }
    [[nodiscard]] bool SparklesPlaying() const { return sparkles_; }
    [[nodiscard]] int WaveNumber() const { return waveNumber; }
    [[nodiscard]] const std::string& WaveText() const { return waveText_; }
    // Shown with "/" after the wave once the auto-claimed reward system knows the next one.
    void SetNextRewardWave(int waveIndex) { nextRewardWave_ = waveIndex; RefreshText(); }

private:
    void RefreshText();

    float progress = 0.0f;
    float displayed_ = 0.0f;
    bool sparkles_ = false;
    int waveNumber = 1;
    int nextRewardWave_ = -1;
    std::string waveText_ = "WAVE 1";
};

}  // namespace ok
