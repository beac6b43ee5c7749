/*
 * Advances a wave's groups and turns what their schedules release into enemies on the controller.
 * AddEnemy fills the list, then each Update scales the step to the wave's duration, asks the
 * schedules how many enemies are due and passes that number to SpawnEnemies.
 */
#include "waves/Wave.h"

#include "enemies/EnemyProps.h"
#include "enemies/IEnemiesBattle.h"
#include "engine/Animator.h"
#include "enemies/IEnemiesController.h"

namespace ok {

Wave::Wave(int waveNumber, float duration, int killableEnemyCount, uint64_t totalReward)
    : waveNumber_(waveNumber), duration_(duration), killableEnemyCount_(killableEnemyCount), totalReward_(totalReward) {}

void Wave::AddEnemy(EnemyType enemyType, int level, float healthMultiplier, std::unique_ptr<ISpawnSchedule> spawnTicker) {
    schedules.push_back(EnemyAndTicker{enemyType, level, healthMultiplier, std::move(spawnTicker)});
}

void Wave::Update(float dt, IEnemiesController& enemiesController, const SpawnFeedback& feedback) {
    // The clock adds dt unscaled, while the schedules get a fraction: with a duration of 20, a dt
    // of 0.5 moves them by 0.025.
    time += dt;
    // A wave without a time scale releases everything at once rather than dividing by zero.
    const float step = duration_ > 0.0f ? dt / duration_ : 1.0f;
    for (std::size_t i = 0; i < schedules.size(); ++i) {
        EnemyAndTicker& group = schedules[i];
        if (!group.schedule) continue;
        const int n = group.schedule->Update(step);
        if (n > 0) SpawnEnemies(group.type, group.level, group.healthMultiplier, n, enemiesController, feedback);
    }
}

void Wave::SpawnEnemies(EnemyType type, int level, float healthMultiplier, int count, IEnemiesController& ctrl,
                        const SpawnFeedback& feedback) {
    for (int i = 0; i < count; ++i) {
        ctrl.SpawnEnemy(type, level, healthMultiplier, true, true);
        if (feedback.portalAnimator != nullptr) feedback.portalAnimator->SetTrigger("spawn");
        // Stays raised after the spawn, until Waves clears it or replaces the wave.
        if (EnemyProps::IsBoss(type)) BossIncoming = true;
        if (feedback.battle != nullptr) feedback.battle->PlaySound("EnemySpawn", false);
    }
}

bool Wave::IsSpawning() const {
    for (const EnemyAndTicker& group : schedules) {
        if (group.schedule && !group.schedule->Finished()) return true;
    }
    return false;
}

// Counts scheduled releases only, so a Splitting group of 3 adds 3 here but 21 to the killable
// count.
int Wave::GetTotalEnemyCount() const {
    int total = 0;
    for (const EnemyAndTicker& group : schedules) {
        if (group.schedule) total += group.schedule->TotalEnemyCount();
    }
    return total;
}

}  // namespace ok
