#include "battle/WaveProgress.h"

#include <algorithm>
#include <cmath>

namespace ok {

void WaveProgress::SetProgress(float target) {
    progress = std::isfinite(target) ? std::max(0.0f, target) : 0.0f;
    if (progress == 0.0f) displayed_ = 0.0f;
}

void WaveProgress::SetWave(int wave, int /*highestWave*/) {
    waveNumber = wave;
    RefreshText();
}

void WaveProgress::Update(float realDt) {
    sparkles_ = displayed_ < progress;
    if (sparkles_ && realDt > 0.0f) displayed_ += fillSpeed * realDt;
    displayed_ = std::clamp(displayed_, 0.0f, progress);
}

void WaveProgress::RefreshText() {
    waveText_ = "WAVE " + std::to_string(waveNumber);
    if (nextRewardWave_ >= 0) waveText_ += "/" + std::to_string(nextRewardWave_);
}

}  // namespace ok
