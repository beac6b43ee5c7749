#pragma once
// Launches the loaded rolling pin straight ahead at the release; the next pin is loaded at the
// reload. Its animation follows battle time, so under fast forward it plays at double speed like
// everything else on the field.
#include "towers/kinds/AmmoModel.h"
#include "towers/kinds/AnimatedProjectileTower.h"

namespace ok {

class RollingPinLauncherTower : public AnimatedProjectileTower {
public:
    RollingPinLauncherTower(ok::TowerView& view, IBulletsController& bulletsController, ITowersController& towersController);

protected:
    void ReleaseBullet(Enemy* target) override;
    void ReloadAmmo() override { pin_.Show(); }

private:
    AmmoModel pin_;
};

}  // namespace ok
