// The kinds whose shot leaves with their animation: catapult, maple, rolling-pin launcher, toaster.
#include <gtest/gtest.h>

#include <cmath>

#include "bullets/Bullet.h"
#include "platform/Log.h"
#include "towers/TowerProps.h"
#include "towers/kinds/AnimatedProjectileTower.h"
#include "towers/kinds/ToasterTower.h"
#include "towers/kinds/KindsTestWorld.h"

namespace ok::test {
namespace {

class AnimatedProjectileTowersTest : public KindsTestWorld {};

// One row of expectations per kind. ammo[i] belongs to the i-th bullet of a shot, so the kinds
// that fire one bullet leave the second entry null.
struct AnimatedKind {
    TowerType type;
    int bulletsPerShot;
    const char* ammo[2];  // models the shots leave from; none: the emitter
    const char* sound;
};

constexpr AnimatedKind kAnimatedKinds[] = {
    {TowerType::Catapult, 1, {"Scoop", nullptr}, "CatapultFireAdvanced"},
    {TowerType::Maple, 1, {nullptr, nullptr}, "CatapultFireAdvanced"},
    {TowerType::RollingPinLauncher, 1, {"Pin", nullptr}, "RollingPinFireAdvanced"},
    {TowerType::Toaster, 2, {"Toast0", "Toast1"}, "ToasterFireAdvanced"},
};

TEST_F(AnimatedProjectileTowersTest, ShotLeavesAtTheReleaseEventAndTheAmmoReturnsAtTheReload) {
    for (const AnimatedKind& kind : kAnimatedKinds) {
        SCOPED_TRACE(std::string(TowerTypeName(kind.type)));
        BuildKinds();
        // The base TearDown leaves this recorder alone, so the shots of the previous kind would
        // otherwise be counted for this one.
        recorded.calls.clear();
        loops.sounds.clear();
        const float release = EventTime(kind.type, "Shot", "ReleaseBullet");
        const float reloadEvent = EventTime(kind.type, "Shot", "Reload");
        const float reload = TowerProps::Reload(kind.type, 1);
        // The times are asked for instead of written down, so the animation can be retimed without
        // touching this test, as long as release, reload event and next shot keep this order.
        ASSERT_LT(release, reloadEvent);
        ASSERT_LT(reloadEvent, reload) << "the animation must end before the next shot";

        Enemy* enemy = EnemyAt(5.0f);  // (0, 0)
        Tower* tower = towers->CreateTower(kind.type, {0.0f, 1.0f}, false, false);
        auto* animated = dynamic_cast<AnimatedProjectileTower*>(tower);
        ASSERT_NE(animated, nullptr);

        Run(1);  // fires: the reload starts now, the bullet waits for the release
        EXPECT_TRUE(animated->IsShooting());
        // Loaded from the start, it counts as having fired half-way through that first step.
        EXPECT_FLOAT_EQ(tower->ReloadProgress, reload - 0.5f * kDt);
        EXPECT_EQ(loops.Count(kind.sound), 1);
        // Where the shots leave, read before the models are hidden.
        Vec2 from[2] = {tower->TowerView->GetProjectileEmitter(), tower->TowerView->GetProjectileEmitter()};
        // Both points start at the emitter, and a model's position replaces its entry. The toaster
        // ends up with two separate points, while maple, which has no model, keeps the emitter.
        for (int i = 0; i < 2; ++i) {
            if (kind.ammo[i] != nullptr) {
                ASSERT_TRUE(Shown(*tower, kind.ammo[i]));
                from[i] = tower->TowerView->GetGameObject().Find(kind.ammo[i])->GetTransform().Position().XY();
            }
        }

        int frames = 0;
        // The cap ends the loop for a kind that does not release; the check on the number of calls
        // then fails instead of the test hanging.
        while (recorded.calls.empty() && frames < 200) {
            Run(1);
            ++frames;
        }
        // Counted from the step after the firing one. The release has to come in the first frame
        // that reaches its time: for example, with steps of 0.02 s and a release at 0.25 s, frame
        // 13 at 0.26 s lies between 0.25 and 0.27.
        const float releasedAfter = static_cast<float>(frames) * kDt;
        EXPECT_GE(releasedAfter, release - 1e-4f);
        EXPECT_LT(releasedAfter, release + kDt + 1e-4f);
        ASSERT_EQ(recorded.calls.size(), static_cast<std::size_t>(kind.bulletsPerShot));
        for (int i = 0; i < kind.bulletsPerShot; ++i) {
            // Calls are matched by index, so this also fixes the order: the shot from Toast0 is
            // recorded before the one from Toast1.
            const SpawnCall& call = recorded.calls[static_cast<std::size_t>(i)];
            EXPECT_TRUE(call.target.Refers(enemy));
            EXPECT_EQ(call.tower, tower);
            EXPECT_EQ(call.type, BulletsController::BulletTypeForTowerType(kind.type));
            EXPECT_FLOAT_EQ(call.damage, TowerProps::Damage(kind.type, 1));
            EXPECT_FLOAT_EQ(call.speed, TowerProps::Speed(kind.type));
            EXPECT_FLOAT_EQ(call.splash, TowerProps::Splash(kind.type, 1));
            EXPECT_FLOAT_EQ(call.range, towers->GetTowerRange(*tower));
            EXPECT_NEAR(call.position.x, from[i].x, 1e-5f);
            EXPECT_NEAR(call.position.y, from[i].y, 1e-5f);
            if (kind.ammo[i] != nullptr) {
                EXPECT_FALSE(Shown(*tower, kind.ammo[i])) << "the model left with the shot";
            }
        }
        // Letting go of the bullet does not end the shot; the tower stays in it until the reload
        // event.
        EXPECT_TRUE(animated->IsShooting());

        // Covers what is left until the reload event, with one frame more so that rounding cannot
        // stop just short of it.
        Run(Frames(reloadEvent - releasedAfter) + 1);
        EXPECT_FALSE(animated->IsShooting());
        for (const char* model : kind.ammo) {
            if (model != nullptr) {
                EXPECT_TRUE(Shown(*tower, model)) << model << " is back for the next shot";
            }
        }
        EXPECT_EQ(recorded.calls.size(), static_cast<std::size_t>(kind.bulletsPerShot)) << "one release per shot";

        // The next shot follows one reload after the first.
        Run(Frames(reload - reloadEvent - kDt) - 1);
        // This stops shortly before the next shot is due, so the count must not have changed. The
        // run after it covers the rest of the reload and the second wait for the release.
        EXPECT_EQ(recorded.calls.size(), static_cast<std::size_t>(kind.bulletsPerShot));
        Run(Frames(release) + 3);
        EXPECT_EQ(recorded.calls.size(), static_cast<std::size_t>(2 * kind.bulletsPerShot));
        EXPECT_EQ(loops.Count(kind.sound), 2);
        // Done by hand so that the next kind starts from a fresh battle; the final SetUp pairs
        // with the TearDown that gtest runs itself. If an ASSERT leaves the loop early, that
        // TearDown does the cleaning.
        TearDown();
        SetUp();
    }
}

TEST_F(AnimatedProjectileTowersTest, LobbersKeepFacingTheirVictimUntilReloadedWhileTheToasterTurns) {
    for (const TowerType type : {TowerType::Catapult, TowerType::Maple, TowerType::RollingPinLauncher,
                                 TowerType::Toaster}) {
        SCOPED_TRACE(std::string(TowerTypeName(type)));
        BuildKinds();
        recorded.calls.clear();
        Enemy* shotAt = EnemyAt(5.0f);  // straight below the tower
        Tower* tower = towers->CreateTower(type, {0.0f, 1.0f}, false, false);
        auto* animated = dynamic_cast<AnimatedProjectileTower*>(tower);
        ASSERT_NE(animated, nullptr);
        Run(1);
        ASSERT_TRUE(animated->IsShooting());
        // A better target walks in: further along the path, down and to the right.
        EnemyAt(6.0f);
        Run(2);
        // Seen from the tower at (0, 1), the newcomer at (1, 0) lies along (1, −1), whose unit x
        // is √0.5, about 0.707. The first enemy at (0, 0) gives (0, −1), so x alone tells which of
        // the two the tower faces.
        const Vec2 aim = tower->TowerView->GetAimDirection();
        if (type == TowerType::Toaster) {
            EXPECT_NEAR(aim.x, std::sqrt(0.5f), 1e-4f);
        } else {
            EXPECT_NEAR(aim.x, 0.0f, 1e-4f);
            EXPECT_NEAR(aim.y, -1.0f, 1e-4f);
        }
        // The shot still goes to the enemy chosen when it started.
        const float release = EventTime(type, "Shot", "ReleaseBullet");
        Run(Frames(release));
        ASSERT_FALSE(recorded.calls.empty());
        // This holds for the toaster too, although its view has already turned to the newcomer:
        // the aim shown and the victim of a running shot are separate things.
        EXPECT_TRUE(recorded.calls.front().target.Refers(shotAt));
        // Just past the reload event, well before the next shot.
        Run(Frames(EventTime(type, "Shot", "Reload") - release) + 1);
        EXPECT_FALSE(animated->IsShooting());
        EXPECT_NEAR(tower->TowerView->GetAimDirection().x, std::sqrt(0.5f), 1e-4f) << "turns once reloaded";
        TearDown();
        SetUp();
    }
}

TEST_F(AnimatedProjectileTowersTest, WithoutItsAnimationEventsAKindLogsOnceAndNeverReleases) {
    const struct {
        TowerType type;
        const char* error;
    } cases[] = {
        {TowerType::Catapult, "CatapultAnimationObserver is missing."},
        {TowerType::Maple, "MapleAnimationObserver is missing."},
        {TowerType::RollingPinLauncher, "RollingPinLauncherAnimationObserver is missing."},
        {TowerType::Toaster, "Toaster Animation Observer is missing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Has to exist before the tower is created, because the error is expected during
        // CreateTower and is counted right after it. A second message for the same kind would fail
        // the count.
        LogCapture log;
        Build();  // plain templates: no animator, no events
        recorded.calls.clear();
        EnemyAt(5.0f);
        Tower* tower = towers->CreateTower(c.type, {0.0f, 1.0f}, false, false);
        EXPECT_TRUE(log.Has(LogLevel::Error, c.error));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // MakeConfig sets a reload of 1 second, so 2.5 seconds leave room for more than one
        // firing. That shows the tower goes on cycling and does not hang in a shot that has no
        // release.
        for (int i = 0; i < Frames(2.5f); ++i) Step(kDt, kDt);
        EXPECT_TRUE(recorded.calls.empty());
        EXPECT_GE(feedback.sounds.size(), 2u) << "it still goes through its firing motions";
        // It still follows its target.
        EnemyAt(6.0f);
        Step(kDt, kDt);
        EXPECT_NEAR(tower->TowerView->GetAimDirection().x, std::sqrt(0.5f), 1e-4f);
        TearDown();
        SetUp();
    }
}

TEST_F(AnimatedProjectileTowersTest, ToastsPartToWaypointsOneUnitApartAroundTheMidpoint) {
    toastHold = 0.3f;  // the toasts wait in the toaster, so their course can be read
    BuildKinds(true);
    Enemy* enemy = EnemyAt(6.0f);  // (1, 0)
    Tower* tower = towers->CreateTower(TowerType::Toaster, {1.0f, 1.5f}, false, false);
    // Two frames past the release both toasts exist, and the hold of 0.3 s still keeps them in
    // place.
    Run(Frames(EventTime(TowerType::Toaster, "Shot", "ReleaseBullet")) + 2);
    ASSERT_EQ(bullets->ActiveBullets().size(), 2u);
    // Halfway between the tower at (1, 1.5) and the enemy at (1, 0).
    const Vec2 middle{1.0f, 0.75f};
    // The toasts part at right angles to the line from the world origin to the midpoint, not to
    // the line of fire. Here (−0.75, 1) has length 1.25 and becomes (−0.6, 0.8), so half a unit
    // each way gives (1.3, 0.35) for the first toast and (0.7, 1.15) for the second.
    const Vec2 across = Vec2{-middle.y, middle.x}.Normalized();
    const Bullet& first = *bullets->ActiveBullets()[0];
    const Bullet& second = *bullets->ActiveBullets()[1];
    EXPECT_NEAR(first.targetPosition.x, (middle - across * 0.5f).x, 1e-4f);
    EXPECT_NEAR(first.targetPosition.y, (middle - across * 0.5f).y, 1e-4f);
    EXPECT_NEAR(second.targetPosition.x, (middle + across * 0.5f).x, 1e-4f);
    EXPECT_NEAR(second.targetPosition.y, (middle + across * 0.5f).y, 1e-4f);
    EXPECT_NEAR((first.targetPosition - second.targetPosition).Length(), 1.0f, 1e-4f);
    EXPECT_TRUE(first.target.Refers(enemy));
    EXPECT_EQ(first.tower.Get(), tower);

    // A midpoint at the world origin has no direction of its own: the toasts part across the
    // line of fire instead of landing on one point (or on NaN).
    Vec2 a;
    Vec2 b;
    ToasterTower::Waypoints({-1.0f, 0.0f}, {1.0f, 0.0f}, a, b);
    EXPECT_NEAR(a.x, 0.0f, 1e-6f);
    // The line of fire runs along x, so the points lie apart in y only. Which toast takes the
    // upper one is left open, hence the absolute value.
    EXPECT_NEAR(std::fabs(a.y - b.y), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace ok::test
