#pragma once
// Lobs a scoop of ice cream from its spoon: the scoop model leaves at the release (the bullet takes
// its facing) and is back in the spoon at the reload. The scoop flies the arc and splashes.
#include "towers/kinds/AmmoModel.h"
#include "towers/kinds/AnimatedProjectileTower.h"

namespace ok {

class CatapultTower : public AnimatedProjectileTower {
public:
    CatapultTower(ok::TowerView& view, IBulletsController& bulletsController, ITowersController& towersController);

protected:
    void ReleaseBullet(Enemy* target) override;
    void ReloadAmmo() override { scoop_.Show(); }

private:
    AmmoModel scoop_;
};

}  // namespace ok
