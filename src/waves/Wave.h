#pragma once
// One running wave: its enemy groups, each released by its own schedule on the wave's time
// scale. A wave is made fresh for every attempt, so its schedules always start from the top.
#include <cstdint>
#include <memory>
#include <vector>

#include "config/Types.h"
#include "waves/ISpawnSchedule.h"

namespace ok {

class IEnemiesController;
class IEnemiesBattle;
class Animator;

// Who hears about each spawn: the portal plays its spawn animation, the spawn sound plays.
struct SpawnFeedback {
    Animator* portalAnimator = nullptr;
    IEnemiesBattle* battle = nullptr;
};

struct EnemyAndTicker {
    EnemyType type = EnemyType::Devil;
    int level = 1;
    float healthMultiplier = 1;
    std::unique_ptr<ISpawnSchedule> schedule;
};

class Wave {
public:
    Wave(int waveNumber, float duration, int killableEnemyCount, uint64_t totalReward);

    void AddEnemy(EnemyType enemyType, int level, float healthMultiplier, std::unique_ptr<ISpawnSchedule> spawnTicker);
    void Update(float dt, IEnemiesController& enemiesController, const SpawnFeedback& feedback = {});

    [[nodiscard]] bool IsSpawning() const;
    [[nodiscard]] int GetTotalEnemyCount() const;

    [[nodiscard]] int WaveNumber() const { return waveNumber_; }
    [[nodiscard]] float Duration() const { return duration_; }
    [[nodiscard]] uint64_t TotalReward() const { return totalReward_; }
    [[nodiscard]] int KillableEnemyCount() const { return killableEnemyCount_; }
    [[nodiscard]] float Time() const { return time; }
    [[nodiscard]] const std::vector<EnemyAndTicker>& Schedules() const { return schedules; }

    bool BossIncoming = false;

private:
    void SpawnEnemies(EnemyType type, int level, float healthMultiplier, int count, IEnemiesController& ctrl,
                      const SpawnFeedback& feedback);

    std::vector<EnemyAndTicker> schedules;
    float time = 0;
    int waveNumber_;
    float duration_;
    int killableEnemyCount_;
    uint64_t totalReward_;
};

}  // namespace ok
