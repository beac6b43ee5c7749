#pragma once
// The towers whose shot leaves with their animation (catapult, maple, rolling-pin launcher,
// toaster). Fire starts the "Shot" animation and the reload; the bullet leaves at the clip's
// "ReleaseBullet" event, aimed at the enemy chosen when the shot started, and the tower is ready
// again (its ammunition model back) at the "Reload" event. Between Fire and Reload the tower is
// shooting and, unless it aims while shooting, keeps facing the enemy it shot at.
//
// The events come from the view's animator, stepped on battle time, so the headless game and the
// window release at the same simulation moments. A view whose animation lacks the two events
// logs the kind's error once and the tower never releases a bullet.
#include <string_view>

#include "enemies/EnemyHandle.h"
#include "towers/Tower.h"

namespace ok {

class Bullet;

class AnimatedProjectileTower : public Tower {
public:
    static constexpr std::string_view kReleaseEvent = "ReleaseBullet";
    static constexpr std::string_view kReloadEvent = "Reload";

    void Aim(Vec2 target) override;
    void Fire(Enemy* enemy, IBulletsController& bulletsController, EnemiesController& enemiesController,
              ITowersController& towersController) override;
    void OnAnimationEvent(std::string_view clip, std::string_view name) override;

    [[nodiscard]] bool IsShooting() const { return isShooting; }
    [[nodiscard]] bool HasRelay() const { return hasRelay_; }
    [[nodiscard]] Enemy* EnemyToShoot() const { return enemyToShoot.Get(); }

protected:
    AnimatedProjectileTower(ok::TowerType type, ok::TowerView& view, IBulletsController& bulletsController,
                            ITowersController& towersController, std::string_view missingRelayError);

    // Sends the shot on its way; the target may be none (gone since Fire), then nothing flies
    // but the ammunition is still used up.
    virtual void ReleaseBullet(Enemy* target) = 0;
    // The tower is loaded again.
    virtual void ReloadAmmo() {}
    [[nodiscard]] virtual bool AimsWhileShooting() const { return false; }

    // One bullet of this kind toward target from `from`, with the tower's numbers.
    Bullet* SpawnShot(Enemy* target, Vec2 from);

    IBulletsController& bulletsController;
    ITowersController& towersController;
    bool isShooting = false;
    EnemyHandle enemyToShoot;

private:
    void Release();
    void Reload();

    bool hasRelay_ = false;
    // Fire started a shot whose release has not come yet; a shot is released at most once.
    bool releasePending_ = false;
};

}  // namespace ok
