#pragma once
// A mortar that lobs a maple-syrup shell: it leaves the emitter at the release and splashes and
// stuns where it lands. It has no ammunition model to hide.
#include "towers/kinds/AnimatedProjectileTower.h"

namespace ok {

class MapleTower : public AnimatedProjectileTower {
public:
    // The stun its shells apply on landing (the bullets carry it out).
    static constexpr float StunDuration = 2.0f;
    static constexpr float StunCooldown = 2.0f;

    MapleTower(ok::TowerView& view, IBulletsController& bulletsController, ITowersController& towersController);

protected:
    void ReleaseBullet(Enemy* target) override;
    [[nodiscard]] std::string_view FireSound() const override { return "CatapultFireAdvanced"; }
};

}  // namespace ok
