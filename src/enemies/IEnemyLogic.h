#pragma once

namespace ok {

// The special behaviour of one enemy kind (wizards teleport, bosses stomp, ...). The enemy
// calls Update in its own per-frame step, only in frames in which the battle advanced, with the
// real frame time scaled by the game speed.
class IEnemyLogic {
public:
    virtual ~IEnemyLogic() = default;
    virtual void Update(float dt) = 0;
    // The enemies are being reset (a retried or rolled-back wave): drop subscriptions and effects.
    virtual void GameOverCleanup() = 0;
};

}  // namespace ok
