// The two tower looks agree on where a tower faces, and a target on the tower itself changes
// nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/GameObject.h"
#include "towers/TowerView3D.h"
#include "towers/TowerViewSprite.h"

namespace ok {
namespace {

template <class View>
void ExpectFacesItsTargets() {
    GameObject tower("Tower");
    tower.GetTransform().SetPosition({1.0f, 2.0f, -1.0f});
    tower.CreateChild("Base");
    View& view = tower.AddComponent<View>();
    view.Bind();
    const Vec2 offsets[] = {{0, -1}, {1, 0}, {0, 3}, {-2, -2}, {0.3f, -0.1f}};
    for (const Vec2 offset : offsets) {
        view.Aim(Vec2{1.0f, 2.0f} + offset);
        const Vec2 expected = offset.Normalized();
        EXPECT_NEAR(view.GetDirection().x, expected.x, 1e-5f) << offset.x << "," << offset.y;
        EXPECT_NEAR(view.GetDirection().y, expected.y, 1e-5f) << offset.x << "," << offset.y;
        EXPECT_NEAR(view.GetAimDirection().x, expected.x, 1e-5f);
        EXPECT_NEAR(view.GetAimDirection().y, expected.y, 1e-5f);
    }
    const Vec2 before = view.GetDirection();
    view.Aim({1.0f, 2.0f});
    EXPECT_EQ(view.GetDirection(), before);
    EXPECT_FALSE(std::isnan(view.GetAimAngle()));
    // No emitter: shots leave the tower's centre.
    EXPECT_EQ(view.GetProjectileEmitter(), Vec2(1.0f, 2.0f));
}

TEST(TowerViewTest, ModelViewFacesItsTargets) { ExpectFacesItsTargets<TowerView3D>(); }
TEST(TowerViewTest, SpriteViewFacesItsTargets) { ExpectFacesItsTargets<TowerViewSprite>(); }

TEST(TowerViewTest, ModelViewAngleIsMeasuredToStraightDown) {
    GameObject tower("Tower");
    TowerView3D& view = tower.AddComponent<TowerView3D>();
    view.Bind();
    view.Aim({1.0f, 0.0f});  // a quarter turn anticlockwise from straight down
    EXPECT_NEAR(view.GetAimAngle(), -90.0f, 1e-4f);
    view.Aim({0.0f, -1.0f});
    EXPECT_NEAR(view.GetAimAngle(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace ok
