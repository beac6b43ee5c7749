/*
 * Passes the battle's steps to the current wave, and replaces that wave whole on a set or retry so
 * no schedule progress carries over.
 */
#include "waves/Waves.h"

namespace ok {

Waves::Waves(WaveCreator waveCreator) : waveCreator(std::move(waveCreator)) {}

void Waves::Update(float dt, IEnemiesController& enemiesController) {
    if (currentWave) currentWave->Update(dt, enemiesController, feedback_);
}

void Waves::SetWave(int waveIndex) {
    waveNumber = waveIndex;
    currentWave = waveCreator.CreateWave(waveIndex);
}

void Waves::RetryWave() { currentWave = waveCreator.CreateWave(waveNumber); }

void Waves::Reset() {
    currentWave.reset();
    // From -1, NextWave starts at index 0.
    waveNumber = -1;
}

}  // namespace ok
