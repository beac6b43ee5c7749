#pragma once
// A mortar that lobs a maple-syrup shell: it leaves the emitter at the release and splashes and
// stuns where it lands. It has no ammunition model to hide.
#include "bullets/BulletKinds.h"
#include "towers/kinds/AnimatedProjectileTower.h"

namespace ok {

class MapleTower : public AnimatedProjectileTower {
public:
    // The stun its shells apply on landing, kept with the shell's kind (the bullets carry it out).
    static constexpr float StunDuration = BulletKindOf(BulletType::Maple).stun.seconds;
    static constexpr float StunCooldown = BulletKindOf(BulletType::Maple).stun.resist;

    MapleTower(ok::TowerView& view, IBulletsController& bulletsController, ITowersController& towersController);

protected:
    void ReleaseBullet(Enemy* target) override;
};

}  // namespace ok
