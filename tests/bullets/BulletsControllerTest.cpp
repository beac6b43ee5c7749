// Bullets in flight: the flight models, the hit rules, splash and stun, and that every bullet
// ends without touching a recycled enemy or a sold tower.
#include <gtest/gtest.h>

#include "bullets/Bullet.h"
#include "bullets/BulletsController.h"
#include "engine/ParticleEmitter.h"
#include "towers/TowersTestWorld.h"

namespace ok::test {
namespace {

// Fixes the balance numbers that the expected results are worked out from, and does so before a
// test calls Build. The tests then spawn bullets by hand and advance them with their own time
// steps, so distances and times can be calculated exactly.
class BulletsControllerTest : public TowersTestWorld {
protected:
    void SetUp() override {
        TowersTestWorld::SetUp();
        auto& chip = config->balance.towers[static_cast<int>(TowerType::CookieJar)];
        chip.hit_limit = 3;
        chip.bullet_speed = 20.0f;
        auto& catapult = config->balance.towers[static_cast<int>(TowerType::Catapult)];
        catapult.hit_limit = 10;
        catapult.splash = 2.0f;
        config->balance.towers[static_cast<int>(TowerType::DonutLauncher)].hit_limit = 4;
        config->balance.towers[static_cast<int>(TowerType::DonutLauncher)].range = 3.0f;
        config->balance.towers[static_cast<int>(TowerType::Maple)].hit_limit = 10;
    }

    // A tower far from the path that never fires by itself (the tests fly its bullets).
    Tower* Shooter(TowerType type, Vec2 at = {0.0f, 4.0f}) { return towers->CreateTower(type, at, false, false); }

    Bullet* Fire(Tower* tower, Enemy* target, Vec2 from, Vec2 direction, float speed, float damage = 10.0f,
                 float splash = 0.0f) {
        // Cookie is passed whichever tower fires, yet the tests below get goo from an IcingGun and
        // toast from a Toaster: for those the tower decides the bullet's type.
        return bullets->SpawnBullet(target, direction, from, speed, damage, 0.0f, splash, BulletType::Cookie, tower);
    }
    // Only the address is compared, so it can be asked about a bullet that has already ended. A
    // pooled bullet fired again would count as in flight once more.
    bool InFlight(const Bullet* b) const {
        const auto& active = bullets->ActiveBullets();
        return std::find(active.begin(), active.end(), b) != active.end();
    }
    int FlyUntilDone(const Bullet* b, float dt, int maxSteps = 10000) {
        int steps = 0;
        // The step limit turns a bullet that never ends into a failed check instead of a hanging
        // test.
        while (InFlight(b) && steps < maxSteps) {
            bullets->Update(dt);
            ++steps;
        }
        return steps;
    }
    static float Lost(const Enemy* e) { return e->startHealth - e->health; }
};

TEST_F(BulletsControllerTest, StraightShotHitsItsLimitInOrderAndGoesAtTheNextUpdate) {
    Build(true);
    Enemy* line[5];
    // Spawned far to near, so the enemies' own order is not the order the cookie meets them.
    for (int i = 4; i >= 0; --i) line[i] = EnemyAt(3.0f + 0.5f * static_cast<float>(i));
    Tower* jar = Shooter(TowerType::CookieJar);
    // One long step sweeps past all five: contacts along the swept segment, nearest first.
    Bullet* cookie = Fire(jar, line[4], {XAt(1.0f), 0.0f}, {1, 0}, 60.0f);
    ASSERT_NE(cookie, nullptr);
    EXPECT_EQ(cookie->hitLimit, 3);
    // 60 units per second for 0.1 s is 6 units, from 1 to 7 along the path, past the enemies at 3
    // to 5. The limit of 3 is used up on those at 3, 3.5 and 4.
    bullets->Update(0.1f);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(IsHitOf(Lost(line[i]), 10.0f)) << i;
    for (int i = 3; i < 5; ++i) EXPECT_EQ(Lost(line[i]), 0.0f) << i;
    // A spent bullet is only marked during its update and leaves the active list at the start of a
    // later one, even if that one has no time step.
    EXPECT_TRUE(cookie->toRemove);
    EXPECT_TRUE(InFlight(cookie));
    bullets->Update(0.0f);
    EXPECT_FALSE(InFlight(cookie));
}

TEST_F(BulletsControllerTest, StraightShotHitsEachEnemyOnceAcrossSteps) {
    Build(true);
    Enemy* a = EnemyAt(3.0f);
    Enemy* b = EnemyAt(6.0f);
    Tower* jar = Shooter(TowerType::CookieJar);
    // At 0.05 units a step the cookie can touch the same enemy in several steps running. Its limit
    // of 3 leaves room for a repeat hit, which the exact loss of 10 for both enemies rules out.
    Bullet* cookie = Fire(jar, b, {XAt(1.0f), 0.0f}, {1, 0}, 5.0f);
    FlyUntilDone(cookie, 0.01f);
    EXPECT_TRUE(IsHitOf(Lost(a), 10.0f));
    EXPECT_TRUE(IsHitOf(Lost(b), 10.0f));
}

TEST_F(BulletsControllerTest, StraightShotThatMeetsNobodyEndsAfterTenUnits) {
    Build(true);
    Enemy* target = EnemyAt(9.0f);
    Tower* jar = Shooter(TowerType::CookieJar);
    Bullet* cookie = Fire(jar, target, {-4.0f, -1.0f}, {0, -1}, 5.0f);
    // Each update covers 0.5 units, so 19 of them make 9.5 and take y from -1 to -10.5. The
    // twentieth reaches 10 units and ends the flight.
    for (int i = 0; i < 19; ++i) bullets->Update(0.1f);
    ASSERT_TRUE(InFlight(cookie));
    EXPECT_NEAR(cookie->Position2D().y, -10.5f, 1e-3f);
    bullets->Update(0.1f);
    EXPECT_FALSE(InFlight(cookie));
    EXPECT_EQ(Lost(target), 0.0f);
}

TEST_F(BulletsControllerTest, GooHomesAndIcesOnArrival) {
    Build(true);
    Enemy* target = EnemyAt(2.0f);
    Tower* gun = Shooter(TowerType::IcingGun);
    // Fired sideways from 3 units above the target, so it can only arrive by turning toward it.
    Bullet* goo = Fire(gun, target, {XAt(2.0f), 3.0f}, {1, 0}, 5.0f, 7.0f);
    ASSERT_NE(goo, nullptr);
    EXPECT_EQ(goo->type, BulletType::RadioactiveGoo);
    const int steps = FlyUntilDone(goo, 0.05f);
    EXPECT_LT(steps, 40);
    EXPECT_TRUE(IsHitOf(Lost(target), 7.0f));
    // Only the bullets are updated here, not the enemies, so the timer still holds its full
    // starting value.
    EXPECT_FLOAT_EQ(target->damageTimeTimer, 5.0f);
    EXPECT_EQ(target->lastIcingTowerSerial, gun->towerSerial);
}

TEST_F(BulletsControllerTest, EveryBulletEndsWhenItsTargetIsGoneOrItCannotMove) {
    Build(true);
    Tower* gun = Shooter(TowerType::IcingGun);
    Tower* catapult = Shooter(TowerType::Catapult);

    // The target goes back to its pool: homing and lobbed shots alike end at the next update.
    Enemy* target = EnemyAt(2.0f);
    Bullet* goo = Fire(gun, target, {XAt(2.0f), 3.0f}, {1, 0}, 1.0f);
    Bullet* scoop = Fire(catapult, target, {XAt(2.0f), 3.0f}, {1, 0}, 1.0f);
    // Both shots get one step with a living target first, so what ends them is losing it in
    // mid-flight.
    bullets->Update(0.01f);
    enemies->ResetEnemies();
    Enemy* newcomer = EnemyAt(2.0f);  // may be the very same pooled object
    bullets->Update(0.01f);
    EXPECT_FALSE(InFlight(goo));
    EXPECT_FALSE(InFlight(scoop));
    EXPECT_EQ(Lost(newcomer), 0.0f);

    // No speed: the lifetime ends it.
    Bullet* stuck = Fire(gun, newcomer, {XAt(2.0f), 3.0f}, {1, 0}, 0.0f);
    // 39 updates make 19.5 s and the bullet is still there; two more bring it to 20.5 s, by which
    // time its lifetime has run out.
    for (int i = 0; i < 39; ++i) bullets->Update(0.5f);
    EXPECT_TRUE(InFlight(stuck));
    bullets->Update(0.5f);
    bullets->Update(0.5f);
    EXPECT_FALSE(InFlight(stuck));
    EXPECT_EQ(Lost(newcomer), 0.0f);

    // No target: nothing flies.
    EXPECT_EQ(Fire(gun, nullptr, {0, 0}, {1, 0}, 1.0f), nullptr);
}

TEST_F(BulletsControllerTest, BulletsOfASoldTowerFlyOnAndCreditNobody) {
    Build(true);
    // With 5 health against 50 damage the goo is sure to kill, and it does so after its tower is
    // sold.
    Enemy* weak = EnemyAt(2.0f, 5.0f);
    Enemy* other = EnemyAt(3.0f);
    Tower* gun = Shooter(TowerType::IcingGun);
    Tower* jar = Shooter(TowerType::CookieJar);
    Tower* donutLauncher = Shooter(TowerType::DonutLauncher);
    // The only tower left after the sales, so a kill credited to the wrong tower would show here.
    Tower* keeper = Shooter(TowerType::CookieJar, {5, 5});
    std::vector<Tower*> killers;
    enemies->OnEnemyKilled.Add([&killers](Enemy*, Tower* t) { killers.push_back(t); });

    Bullet* goo = Fire(gun, weak, {XAt(2.0f), 3.0f}, {1, 0}, 5.0f, 50.0f);
    // Flies straight down at 1 on the path, away from both enemies, so it ends by distance and the
    // loss checked on the other enemy comes from the donut alone.
    Bullet* cookie = Fire(jar, other, {XAt(1.0f), 3.0f}, {0, -1}, 5.0f);
    Bullet* donut = bullets->SpawnBullet(other, {1, 0}, {XAt(3.0f), 2.0f}, 5.0f, 10.0f, 0.0f, 0.0f, BulletType::Donut,
                                         donutLauncher);
    bullets->Update(0.05f);
    towers->SellTower(gun);
    towers->SellTower(jar);
    towers->SellTower(donutLauncher);
    // The bullet holds a handle that turns invalid with the sale, so it can tell that its tower is
    // gone.
    EXPECT_FALSE(goo->tower.IsValid());
    for (int i = 0; i < 200; ++i) Step(0.05f, 0.05f);
    EXPECT_FALSE(InFlight(goo));
    EXPECT_FALSE(InFlight(cookie));
    EXPECT_FALSE(InFlight(donut));
    ASSERT_EQ(killers.size(), 1u);
    // The kill is still reported, once, with null as the killer. Listeners must accept that.
    EXPECT_EQ(killers[0], nullptr);
    EXPECT_EQ(keeper->KillCount, 0);
    // A sold tower's donut does not bounce on: it hit once.
    EXPECT_TRUE(IsHitOf(Lost(other), 10.0f));
}

TEST_F(BulletsControllerTest, ToastFliesToItsWaypointThenHomesAndRetargetsFromTheTower) {
    Build(true);
    Tower* toaster = Shooter(TowerType::Toaster, {XAt(3.0f), 1.0f});
    Enemy* target = EnemyAt(2.0f);
    Enemy* spare = EnemyAt(3.5f);
    Bullet* toast = Fire(toaster, target, toaster->Position(), {0, 1}, 5.0f);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->type, BulletType::Toast);
    EXPECT_FALSE(toast->frozen);  // no hold animation on this template
    // The waypoint is set by hand to 1 unit above the tower, so the number of steps needed to
    // reach it is known.
    toast->targetPosition = {XAt(3.0f), 2.0f};
    for (int i = 0; i < 5; ++i) bullets->Update(0.05f);  // 1.25 units: at the waypoint
    EXPECT_TRUE(toast->toastWaypointReached);
    EXPECT_EQ(Lost(target), 0.0f);
    // The target dies on the way: the tower's best enemy, as seen from the tower, is next.
    enemies->Damage(*target, 1e9f, nullptr);
    ASSERT_TRUE(target->isDead);
    FlyUntilDone(toast, 0.05f);
    EXPECT_TRUE(IsHitOf(Lost(spare), 10.0f));
}

TEST_F(BulletsControllerTest, HeldToastWaitsForItsReleaseEvent) {
    // Has to be set before Build, like the other settings of the test world, for the toast to have
    // a hold at all.
    toastHold = 0.3f;
    Build(true);
    Tower* toaster = Shooter(TowerType::Toaster, {XAt(3.0f), 1.0f});
    Enemy* target = EnemyAt(2.0f);
    Bullet* toast = Fire(toaster, target, toaster->Position(), {0, 1}, 5.0f);
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->frozen);
    const Vec2 start = toast->Position2D();
    for (int i = 0; i < 5; ++i) bullets->Update(0.05f);  // 0.25 s: still held
    EXPECT_TRUE(toast->frozen);
    EXPECT_EQ(toast->Position2D(), start);
    // Brings the total to 0.35 s, past the hold of 0.3 s.
    bullets->Update(0.1f);
    EXPECT_FALSE(toast->frozen);
    FlyUntilDone(toast, 0.05f);
    EXPECT_TRUE(IsHitOf(Lost(target), 10.0f));
}

TEST_F(BulletsControllerTest, DonutBouncesOverEveryEnemyOnceAndStops) {
    Build(true);
    Enemy* trio[] = {EnemyAt(2.0f), EnemyAt(3.0f), EnemyAt(4.0f)};
    // It stands 5.5 units past the last of the trio, so the donut has nowhere left to go after
    // three hits.
    EnemyAt(9.5f);  // beyond the bounce range of 3 from any of them
    Tower* launcher = Shooter(TowerType::DonutLauncher);
    Bullet* donut = bullets->SpawnBullet(trio[0], {1, 0}, {XAt(2.0f), 1.0f}, 10.0f, 10.0f, 0.0f, 0.0f,
                                         BulletType::Donut, launcher);
    ASSERT_NE(donut, nullptr);
    ASSERT_NE(donut->logic, nullptr);
    FlyUntilDone(donut, 0.02f);
    // The hit limit is 4, one more than the enemies in reach. A loss of exactly 10 each shows that
    // the spare hit is not spent on an enemy already hit.
    for (Enemy* e : trio) EXPECT_TRUE(IsHitOf(Lost(e), 10.0f));
}

TEST_F(BulletsControllerTest, SplashFallsOffToItsEdge) {
    Build(true);
    Enemy* centre = EnemyAt(5.0f);
    Enemy* halfway = EnemyAt(6.0f);
    Enemy* edge = EnemyAt(7.0f);
    Enemy* outside = EnemyAt(7.5f);
    Tower* catapult = Shooter(TowerType::Catapult, {0.0f, 1.5f});
    Bullet* scoop = bullets->SpawnBullet(centre, {0, -1}, {0.0f, 1.5f}, 1.0f, 40.0f, 0.0f, 2.0f, BulletType::IceCream,
                                         catapult);
    ASSERT_NE(scoop, nullptr);
    // The scoop is aimed at a point fixed when it is spawned, namely the target's NextPosition,
    // and not at where the target stands.
    EXPECT_EQ(scoop->targetPosition, centre->NextPosition());
    FlyUntilDone(scoop, 1.0f / 60.0f);
    EXPECT_TRUE(IsHitOf(Lost(centre), 40.0f));
    // Damage falls in a straight line over the splash radius of 2: 1 unit out it is 40 * (1 - 1/2)
    // = 20, at 2 units it is 0, and the enemy 2.5 units away is not touched.
    EXPECT_TRUE(IsHitOf(Lost(halfway), 20.0f));
    EXPECT_NEAR(Lost(edge), 0.0f, 1e-3f);
    EXPECT_EQ(Lost(outside), 0.0f);
    EXPECT_EQ(feedback.Count("CatapultHitAdvanced"), 1);
    // The splash effect plays, then goes back to its pool.
    EXPECT_EQ(bullets->ActiveEffectCount(), 1u);
    for (int i = 0; i < 30; ++i) bullets->Update(0.1f);
    EXPECT_EQ(bullets->ActiveEffectCount(), 0u);
}

TEST_F(BulletsControllerTest, MapleStunsBossesLongerAndSparesTheResistant) {
    Build(true);
    Enemy* boss = EnemyAt(5.0f, 1000.0f, EnemyType::BossTrex);
    Enemy* resistant = EnemyAt(5.5f);
    resistant->stunResistTimeLeft = 1.0f;
    Enemy* plain = EnemyAt(4.5f);
    Tower* maple = Shooter(TowerType::Maple, {0.0f, 1.0f});
    Bullet* leaf = bullets->SpawnBullet(boss, {0, -1}, {0.0f, 1.0f}, 1.0f, 10.0f, 0.0f, 1.0f, BulletType::Maple, maple);
    ASSERT_NE(leaf, nullptr);
    FlyUntilDone(leaf, 1.0f / 60.0f);
    // The boss and the plain enemy are stunned for the same 2 s. They differ in the resistance
    // that follows from the hit: 6 s for the boss, 2 s for the plain one.
    EXPECT_FLOAT_EQ(boss->stunTimeLeft, 2.0f);
    EXPECT_FLOAT_EQ(boss->stunResistTimeLeft, 6.0f);
    EXPECT_NE(boss->dizzyFx, nullptr);
    EXPECT_FLOAT_EQ(plain->stunTimeLeft, 2.0f);
    EXPECT_FLOAT_EQ(plain->stunResistTimeLeft, 2.0f);
    // Resistance blocks the stun only; the splash damage still lands.
    EXPECT_EQ(resistant->stunTimeLeft, 0.0f);
    EXPECT_GT(Lost(resistant), 0.0f);
    // The stars go when the stun ends.
    for (int i = 0; i < 25; ++i) enemies->Update(0.1f);
    EXPECT_EQ(boss->dizzyFx, nullptr);
}

TEST_F(BulletsControllerTest, OnlySuperchargedShotsLeaveATrail) {
    cookieTrail = true;
    Build(true);
    Enemy* target = EnemyAt(2.0f);
    Tower* charged = Shooter(TowerType::CookieJar);
    Tower* plain = Shooter(TowerType::CookieJar);
    towers->ChargeTower(charged, 60.0f);
    // Cycle the small pool so every bullet has been a charged one before.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            Bullet* b = Fire(charged, target, {0, 3}, {0, 1}, 1.0f);
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->Trail()->IsEmitting());
        }
        // One huge step ends all four shots together, so the next round has to take its bullets
        // from the pool again.
        bullets->Update(100.0f);
    }
    for (int i = 0; i < 4; ++i) {
        Bullet* b = Fire(plain, target, {0, 3}, {0, 1}, 1.0f);
        // These bullets carried a trail in an earlier flight, so it must be switched off again for
        // a plain tower's shot.
        EXPECT_FALSE(b->Trail()->IsEmitting());
    }
}

}  // namespace
}  // namespace ok::test
