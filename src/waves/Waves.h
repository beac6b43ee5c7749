#pragma once
// The battle's spawning strategy: the current wave index and the wave running for it.
#include <cstdint>
#include <memory>

#include "waves/ISpawningStrategy.h"
#include "waves/Wave.h"
#include "waves/WaveCreator.h"

namespace ok {

class Waves final : public ISpawningStrategy {
public:
    explicit Waves(WaveCreator waveCreator);

    void Update(float dt, IEnemiesController& enemiesController) override;

    void SetWave(int waveIndex);
    void NextWave() { SetWave(waveNumber + 1); }
    void RetryWave();
    void Reset();

    [[nodiscard]] bool IsSpawning() const { return currentWave && currentWave->IsSpawning(); }
    [[nodiscard]] int GetTotalKillableEnemyCount() const { return currentWave ? currentWave->KillableEnemyCount() : 0; }
    [[nodiscard]] bool IsBossIncoming() const { return currentWave && currentWave->BossIncoming; }
    // A boss that came outside the schedule is announced as the schedule's own are.
    void MarkBossIncoming() {
        if (currentWave) currentWave->BossIncoming = true;
    }
    void ClearBossIncoming() {
        if (currentWave) currentWave->BossIncoming = false;
    }
    [[nodiscard]] int GetWaveNumber() const { return waveNumber; }
    [[nodiscard]] float GetWaveDuration() const { return currentWave ? currentWave->Duration() : 0.0f; }
    [[nodiscard]] int GetWaveCount() const { return waveCreator.WaveCount(); }
    [[nodiscard]] uint64_t GetWaveTotalReward() const { return currentWave ? currentWave->TotalReward() : 0; }
    [[nodiscard]] const Wave* CurrentWave() const { return currentWave.get(); }
    [[nodiscard]] const WaveCreator& Creator() const { return waveCreator; }

    // The enemy portal's animator and the battle's sound slots, told about every spawn.
    void SetSpawnFeedback(SpawnFeedback feedback) { feedback_ = feedback; }

private:
    int waveNumber = -1;
    WaveCreator waveCreator;
    std::unique_ptr<Wave> currentWave;
    SpawnFeedback feedback_;
};

}  // namespace ok
