#pragma once
// Pops two slices of toast at the release: each is held by its own little animation, flies to a
// waypoint beside the midpoint between toaster and target, then homes on the target. The toaster
// goes on turning while it shoots; both slices are back in it at the reload.
#include "towers/kinds/AmmoModel.h"
#include "towers/kinds/AnimatedProjectileTower.h"

namespace ok {

class ToasterTower : public AnimatedProjectileTower {
public:
    // Half the distance between the two waypoints.
    static constexpr float kWaypointSpread = 0.5f;

    ToasterTower(ok::TowerView& view, IBulletsController& bulletsController, ITowersController& towersController);

    // The two waypoints for a shot from the toaster at `tower` to an enemy at `enemy`.
    static void Waypoints(Vec2 tower, Vec2 enemy, Vec2& first, Vec2& second);

protected:
    void ReleaseBullet(Enemy* target) override;
    void ReloadAmmo() override;
    [[nodiscard]] bool AimsWhileShooting() const override { return true; }

private:
    AmmoModel toast0_;
    AmmoModel toast1_;
};

}  // namespace ok
