// Rules the kinds share: which class each kind gets, the donut launcher's throw, and that a kind
// sold in the middle of what it is doing leaves nothing behind.
#include <gtest/gtest.h>

#include <functional>

#include "bullets/Bullet.h"
#include "platform/Log.h"
#include "towers/TowerProps.h"
#include "towers/kinds/CakeTower.h"
#include "towers/kinds/CatapultTower.h"
#include "towers/kinds/DonutLauncher.h"
#include "towers/kinds/KindsTestWorld.h"
#include "towers/kinds/MapleTower.h"
#include "towers/kinds/MixerTower.h"
#include "towers/kinds/RollingPinLauncherTower.h"
#include "towers/kinds/ScaleTower.h"
#include "towers/kinds/SteamBlasterTower.h"
#include "towers/kinds/ToasterTower.h"

namespace ok::test {
namespace {

// Creates towers through the towers controller, steps the world in 0.02 s frames and checks what
// each kind fires, plays and leaves behind. BuildKinds() sends shots to a recorder, so a throw can
// be read call by call, while BuildKinds(true) lets real bullets fly and hurt enemies. Balance
// changes go into the config before BuildKinds. The two tests with real bullets rebuild the whole
// world after each case, so no enemy, bullet or sound loop passes from one case to the next.
class TowerKindsTest : public KindsTestWorld {};

// Its address fills the isKind column of the table below. A class derived from T passes too, which
// is why the plain kinds are compared by typeid instead: a cast to Tower would accept every kind.
template <class T>
bool Is(const Tower* tower) {
    return dynamic_cast<const T*>(tower) != nullptr;
}

TEST_F(TowerKindsTest, EveryKindGetsItsBehaviourAndTargetModeAndTheShippedContentServesIt) {
    const struct {
        TowerType type;
        bool (*isKind)(const Tower*);
        TowerTargetMode mode;
    } cases[] = {
        {TowerType::CookieJar, [](const Tower* t) { return typeid(*t) == typeid(Tower); }, TowerTargetMode::First},
        {TowerType::IcingGun, [](const Tower* t) { return typeid(*t) == typeid(Tower); }, TowerTargetMode::First},
        {TowerType::Gatling, [](const Tower* t) { return typeid(*t) == typeid(Tower); }, TowerTargetMode::First},
        {TowerType::Catapult, &Is<CatapultTower>, TowerTargetMode::First},
        {TowerType::Maple, &Is<MapleTower>, TowerTargetMode::First},
        {TowerType::RollingPinLauncher, &Is<RollingPinLauncherTower>, TowerTargetMode::First},
        {TowerType::Toaster, &Is<ToasterTower>, TowerTargetMode::First},
        {TowerType::DonutLauncher, &Is<DonutLauncher>, TowerTargetMode::First},
        {TowerType::SteamBlaster, &Is<SteamBlasterTower>, TowerTargetMode::First},
        {TowerType::Mixer, &Is<MixerTower>, TowerTargetMode::All},
        {TowerType::Scale, &Is<ScaleTower>, TowerTargetMode::All},
        {TowerType::Cake, &Is<CakeTower>, TowerTargetMode::All},
    };
    // Declared before the world is built, so the count after the loop covers errors logged during
    // Init as well as during tower creation.
    LogCapture log;
    BuildKinds();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(TowerTypeName(c.type)));
        Tower* tower = towers->CreateTower(c.type, {0.0f, 1.0f}, false, false);
        ASSERT_NE(tower, nullptr);
        EXPECT_TRUE(c.isKind(tower));
        EXPECT_EQ(tower->TargetMode, c.mode);
        // Kinds that are not animated projectile towers give null here and skip the relay check.
        if (auto* animated = dynamic_cast<AnimatedProjectileTower*>(tower)) {
            EXPECT_TRUE(animated->HasRelay());
        }
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << "the shipped templates carry every event the kinds need";
    // Asked for after the error count, so an error logged for this refusal would not fail the
    // check above.
    EXPECT_EQ(towers->CreateTower(TowerType::FastForward_Deprecated, {0.0f, 1.0f}, false, false), nullptr);
}

TEST_F(TowerKindsTest, DonutLeavesFromItsModelAtOnceAndTheNextOneIsLoadedAtItsEvent) {
    BuildKinds();
    Enemy* enemy = EnemyAt(5.0f);
    // The cast gives null both for a refused tower and for one of another class, so the assertion
    // below covers both before the pointer is used.
    auto* launcher =
        dynamic_cast<DonutLauncher*>(towers->CreateTower(TowerType::DonutLauncher, {0.0f, 1.0f}, false, false));
    ASSERT_NE(launcher, nullptr);
    ASSERT_TRUE(launcher->Loaded());
    Run(1);
    // Where the model sat as the launcher, turned toward its target, threw.
    const Vec2 model = launcher->TowerView->GetGameObject().Find("Donut")->GetTransform().Position().XY();
    // One frame is enough for the first throw: the donut does not wait for an animation event.
    ASSERT_EQ(recorded.calls.size(), 1u);
    EXPECT_TRUE(recorded.calls[0].target.Refers(enemy));
    EXPECT_EQ(recorded.calls[0].type, BulletType::Donut);
    EXPECT_NEAR(recorded.calls[0].position.x, model.x, 1e-5f);
    EXPECT_NEAR(recorded.calls[0].position.y, model.y, 1e-5f);
    // Half a frame is already off the reload after the throw: a reload of 1 s would read 0.99
    // here, not 0.98.
    EXPECT_FLOAT_EQ(launcher->ReloadProgress, TowerProps::Reload(TowerType::DonutLauncher, 1) - 0.5f * kDt);
    EXPECT_EQ(loops.Count("DonutFireAdvanced"), 1);
    EXPECT_FALSE(launcher->Loaded());
    // Frames rounds to the nearest frame and may stop just short of the event. An event at 0.309 s
    // gives 15 frames, or 0.30 s; the extra frame carries the clip past it.
    Run(Frames(EventTime(TowerType::DonutLauncher, "Shot", DonutLauncher::kLoadedEvent)) + 1);
    EXPECT_TRUE(launcher->Loaded());
}

TEST_F(TowerKindsTest, DonutPaysOnlyTargetsStillAliveOnThePathAndBouncesOnPastTheOthers) {
    const struct {
        const char* how;
        void (*loseTarget)(EnemiesController&, Enemy&, float pathLength);
    } cases[] = {
        {"killed by someone else on the way",
         [](EnemiesController& enemies, Enemy& e, float) { enemies.Damage(e, 100000.0f, nullptr); }},
        {"walked off the end of the path",
         [](EnemiesController& enemies, Enemy& e, float pathLength) {
             // The enemy is put past the end by hand, then a step of zero time lets the controller
             // deal with it without moving the others along.
             e.distance = pathLength + 1.0f;
             enemies.Update(0.0f);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        auto& entry = config->balance.towers[static_cast<std::size_t>(TowerType::DonutLauncher)];
        // Four hits allowed against three enemies, so the donut must end because it runs out of
        // targets and not because it reaches its limit.
        entry.hit_limit = 4;
        entry.bullet_speed = 4.0f;
        // The case runs at most 1 + 200 + 150 frames, about 7 s, so a second throw cannot blur
        // whose donut did the damage.
        entry.reload = 100.0f;  // one donut
        BuildKinds(true);
        // The launcher at (0, 1) picks a (furthest along); from a the donut would go on to b, then c.
        Enemy* a = EnemyAt(6.0f);
        Enemy* b = EnemyAt(5.0f);
        Enemy* c3 = EnemyAt(4.2f);
        ASSERT_NE(towers->CreateTower(TowerType::DonutLauncher, {0.0f, 1.0f}, false, false), nullptr);
        Run(1);
        ASSERT_EQ(bullets->ActiveBullets().size(), 1u);
        // The cap of 200 frames, or 4 s, ends the loop when the donut never lands; the assertion
        // after it then reports the miss.
        int frames = 0;
        while (a->health == 1000.0f && frames++ < 200) Run(1);
        ASSERT_LT(a->health, 1000.0f);
        // The donut must already be heading for b when b is lost, otherwise the case would only
        // test how the next target is picked.
        ASSERT_TRUE(bullets->ActiveBullets().front()->target.Refers(b));
        c.loseTarget(*enemies, *b, path.Length());
        // Read after the loss, because the first case takes health from b itself; only later
        // damage would come from the donut.
        const float lostHealth = b->health;
        Run(Frames(3.0f));
        EXPECT_EQ(b->health, lostHealth) << "the lost target is not paid for";
        EXPECT_LT(c3->health, 1000.0f) << "the donut bounced on to the one still standing";
        EXPECT_TRUE(bullets->ActiveBullets().empty()) << "nobody unhit left in reach: the donut is done";
        // The test framework calls SetUp before the body and TearDown after it. Calling them in
        // this order leaves a fresh world for the next case, and the last SetUp is matched by the
        // framework's own TearDown.
        TearDown();
        SetUp();
    }
}

// Starts each kind doing what it does at the moment of a sale.
TEST_F(TowerKindsTest, SoldInTheMiddleOfItsWorkAKindLeavesNothingBehind) {
    const struct {
        TowerType type;
        float secondsBeforeSale;
    } cases[] = {
        {TowerType::Catapult, 0.1f},       // before the release
        {TowerType::Maple, 0.1f},
        {TowerType::RollingPinLauncher, 0.1f},
        {TowerType::Toaster, 0.1f},
        {TowerType::DonutLauncher, 0.1f},  // donut in flight
        {TowerType::Mixer, 0.2f},          // running with its loop
        {TowerType::Scale, 0.1f},          // strike pending
        {TowerType::Cake, 1.0f},           // blast pending
        {TowerType::SteamBlaster, 0.6f},   // blasting
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(TowerTypeName(c.type)));
        // Longer than the longest wait before a sale, 1 s, so the sale falls within the first
        // attack cycle.
        config->balance.towers[static_cast<std::size_t>(c.type)].reload = 10.0f;
        BuildKinds(true);
        SetCoins(0, 0);
        Enemy* enemy = EnemyAt(5.0f, 100000.0f);
        Tower* tower = towers->CreateTower(c.type, {0.0f, 0.5f}, false, false);
        ASSERT_NE(tower, nullptr);
        Run(Frames(c.secondsBeforeSale));
        const float before = enemy->health;
        // Bullets that left before the sale may still land afterwards. Their number decides below
        // whether the enemy's health can be compared.
        const std::size_t inFlight = bullets->ActiveBullets().size();
        towers->SellTower(tower);
        EXPECT_TRUE(loops.playing.empty()) << "no loop outlives its tower";

        // The view goes to the next tower of the kind, which must start clean.
        Tower* next = towers->CreateTower(c.type, {0.0f, 5.0f}, false, false);  // far from the path
        ASSERT_NE(next, nullptr);
        // Five seconds, or 250 frames, give a strike or blast left pending by the sold tower time
        // to show itself.
        Run(Frames(5.0f));
        if (inFlight == 0) {
            EXPECT_EQ(enemy->health, before) << "nothing of the sold tower reached the enemy";
        }
        // The new tower is out of reach of the enemy, so the number of bullets may fall as old
        // ones finish but must not grow.
        EXPECT_LE(bullets->ActiveBullets().size(), inFlight);
        // A kind has only some of these models, and the missing ones are skipped. Those it has may
        // have been hidden by the sold tower's throw, so they must be visible again.
        for (const char* model : {"Scoop", "Pin", "Toast0", "Toast1", "Donut"}) {
            if (next->TowerView->GetGameObject().Find(model) != nullptr) {
                EXPECT_TRUE(Shown(*next, model)) << model << " is loaded for the new owner";
            }
        }
        EXPECT_TRUE(loops.playing.empty());
        towers->SellTower(next);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace ok::test
