/*
 * Alternates walks and dazed stops, both timed by the enemy's own pauseTimer. Update ends a walk
 * once the timer passes pausesEveryNumSeconds and a stop once it passes pausesForDuration. The end
 * of a stop also draws the next interval, direction and pace.
 */
#include "enemies/logic/HybridLogic.h"

#include "enemies/EnemiesController.h"
#include "enemies/logic/StepOvershoot.h"

namespace ok {

void HybridLogic::SetUp(Enemy& enemy, EnemiesController& controller) {
    Attach(enemy, controller);
    enemy.directionSign = 1;
    dazed_ = false;
}

void HybridLogic::Update(float dt) {
    Enemy* enemy = Self();
    if (enemy == nullptr || !enemy->IsAlive()) return;
    enemy->pauseTimer += dt;
    if (enemy->directionSign < 0 && enemy->distance < TurnBackBelow) {
        // Back near the portal: face the recipe again and stop at once.
        enemy->directionSign = 1;
        // The walk check below is strict, so the timer is put just past the limit to begin the
        // stop in this same call.
        enemy->pauseTimer = enemy->pausesEveryNumSeconds + 0.001f;
    }
    if (!dazed_) {
        if (enemy->pauseTimer > enemy->pausesEveryNumSeconds) {
            dazed_ = true;
            enemy->paused = true;
            enemy->pauseTimer = StepOvershoot(enemy->pauseTimer - enemy->pausesEveryNumSeconds, dt);
            PlayViewClip("Dazed");
        }
        return;
    }
    if (enemy->pauseTimer > enemy->pausesForDuration) {
        dazed_ = false;
        enemy->paused = false;
        enemy->pauseTimer = StepOvershoot(enemy->pauseTimer - enemy->pausesForDuration, dt);
        enemy->pausesEveryNumSeconds = Controller().RandomRange(2.5f, 3.5f);
        enemy->PlayWalkAnimation();
        const bool tryBackwards = Controller().RandomRange(0, 3) == 2;
        // Turning back only above 4.25 leaves more than 3.25 units to walk before the turn at 1.
        enemy->directionSign = tryBackwards && enemy->distance > BackwardsOnlyAbove ? -1 : 1;
        enemy->speedFactor = 1.0f + Controller().RandomRange(0.0f, 1.0f);
    }
}

}  // namespace ok
