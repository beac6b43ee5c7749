// What every behaviour shares: which kinds carry one, that it is reused with its pooled enemy,
// that it leaves nothing behind when the enemy leaves the path, and that the walkers' behaviours
// rest once their enemy is dead.
#include <algorithm>
#include <set>

#include "enemies/IEnemyLogic.h"
#include "enemies/logic/LogicFixture.h"

namespace ok::test {
namespace {

// This list is both the set of cases for the reuse test and the exact expectation of
// OnlyTheSpecialKindsCarryABehaviour. A kind that gains or loses a behaviour has to be changed
// here too, or that test fails.
constexpr EnemyType kSpecialKinds[] = {
    EnemyType::Wizard,     EnemyType::Wizard_MINIBOSS,     EnemyType::CookieRobot, EnemyType::CookieRobot_MINIBOSS,
    EnemyType::Hybrid,     EnemyType::Hybrid_MINIBOSS,     EnemyType::Indiana,     EnemyType::Indiana_MINIBOSS,
    EnemyType::ForceField, EnemyType::ForceField_MINIBOSS, EnemyType::Boss0Naked,  EnemyType::Boss0Armor,
    EnemyType::BossTrex,   EnemyType::BossAlien,           EnemyType::BossAlienArmored,
};

// Adds up the listeners on both animator events over the enemy and its children, so one left
// behind on a child's animator is found as well.
std::size_t Subscriptions(const Enemy& enemy) {
    std::vector<Animator*> animators;
    enemy.GetGameObject().GetComponentsInChildren<Animator>(animators, true);
    std::size_t n = 0;
    for (const Animator* a : animators) n += a->OnEvent.Count() + a->OnClipFinished.Count();
    return n;
}

class LogicLifecycle : public LogicFixture, public ::testing::WithParamInterface<EnemyType> {};

TEST_P(LogicLifecycle, IsReusedWithItsEnemyAndLeavesNoSubscriptionBehind) {
    const EnemyType kind = GetParam();
    // The towers controller has to exist before the ground bosses run, since their stomp looks for
    // towers.
    Towers();
    Enemy& a = Spawn(kind, 3.0f);
    Enemy& b = Spawn(kind, 4.0f);
    ASSERT_NE(a.enemyLogic, nullptr);
    // Two enemies live at once, so two behaviours are in use. They are compared as sets because
    // the pool may hand them out in the other order the second time.
    const std::set<IEnemyLogic*> first{a.enemyLogic, b.enemyLogic};
    const std::size_t inUse = Subscriptions(a);
    Run(6.0f);
    // Six seconds span stops and resumes, and none of them may add a listener.
    EXPECT_EQ(Subscriptions(a), inUse);

    ctrl.ResetEnemies();
    // The references stay usable after the reset because the pooled objects are kept for their
    // next life.
    EXPECT_EQ(a.enemyLogic, nullptr);
    EXPECT_EQ(Subscriptions(a), 0u);
    EXPECT_EQ(Subscriptions(b), 0u);
    // A force field raises its first shield after about 4.5 to 6 s, so the reset can come while it
    // is still up; the flag must not pass into the next life.
    EXPECT_FALSE(a.invincible);

    Enemy& c = Spawn(kind, 3.0f);
    Enemy& d = Spawn(kind, 4.0f);
    EXPECT_EQ((std::set<IEnemyLogic*>{c.enemyLogic, d.enemyLogic}), first);  // no new behaviour objects
    EXPECT_EQ(Subscriptions(c), inUse);  // subscribed once, not once per life
    // Nothing is checked afterwards: the second life only has to run its frames without failing.
    Run(2.0f);
}

INSTANTIATE_TEST_SUITE_P(, LogicLifecycle, ::testing::ValuesIn(kSpecialKinds),
                         [](const auto& info) { return std::string(EnemyTemplateName(info.param)) +
                                                       (IsMiniBoss(info.param) ? "MiniBoss" : "") +
                                                       std::to_string(static_cast<int>(info.param)); });

TEST(LogicKinds, OnlyTheSpecialKindsCarryABehaviour) {
    BalanceScope balance;
    GameObject container{"Enemies"};
    EnemySpawner spawner;
    std::vector<Vec2> nodes{{0, 0}, {20, 0}};
    WalkablePath path(nodes);
    EnemiesController ctrl;
    ctrl.Init(spawner, path, nullptr);
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        const auto type = static_cast<EnemyType>(i);
        if (const GameObject* prefab = TemplateLibrary::Get().Find("enemies", EnemyTemplateName(type))) {
            spawner.AddEnemyType(type, *prefab, container, 1);
        }
        Enemy* enemy = ctrl.SpawnEnemy(type, 1, 1.0f, false, true);
        ASSERT_NE(enemy, nullptr) << i;
        const bool special = std::find(std::begin(kSpecialKinds), std::end(kSpecialKinds), type) != std::end(kSpecialKinds);
        // The equality works both ways: a special kind without a behaviour fails, and so does an
        // ordinary kind with one.
        EXPECT_EQ(enemy->enemyLogic != nullptr, special) << i;
    }
}

struct RestCase {
    const char* name;
    EnemyType type;
};

class DeadWalkers : public LogicFixture, public ::testing::WithParamInterface<RestCase> {};

TEST_P(DeadWalkers, DoNothingOnceTheirEnemyIsDead) {
    Enemy& enemy = Spawn(GetParam().type, 6.0f);
    // A stop falls due almost at once, so the 1.9 s below would show one if the behaviour still
    // ran.
    enemy.pausesEveryNumSeconds = 0.05f;
    ctrl.Damage(enemy, 1e9f, nullptr);
    ASSERT_TRUE(enemy.isDead);
    // Counted after the kill, so a sound played by the death itself does not matter.
    const std::size_t sounds = battle.sounds.size();
    const int direction = enemy.directionSign;
    Run(1.9f);
    EXPECT_FALSE(enemy.paused);
    EXPECT_FALSE(enemy.invincible);
    EXPECT_FLOAT_EQ(enemy.distance, 6.0f);
    EXPECT_EQ(enemy.directionSign, direction);
    EXPECT_EQ(battle.sounds.size(), sounds);
    GameObject* circle = enemy.GetGameObject().Find("ForceFieldCircle");
    // Find gives null for the kinds that have no such circle, and the check is then skipped.
    if (circle != nullptr) {
        EXPECT_FALSE(circle->ActiveSelf());
    }
}

INSTANTIATE_TEST_SUITE_P(, DeadWalkers,
                         ::testing::Values(RestCase{"Wizard", EnemyType::Wizard}, RestCase{"Robot", EnemyType::CookieRobot},
                                           RestCase{"Hybrid", EnemyType::Hybrid}, RestCase{"Indiana", EnemyType::Indiana},
                                           RestCase{"ForceField", EnemyType::ForceField}),
                         [](const auto& info) { return std::string(info.param.name); });

using LogicTiming = LogicFixture;

TEST_F(LogicTiming, BehavioursRestInFramesInWhichTheBattleDidNotAdvanceAndOtherwiseRunAtTheGameSpeed) {
    Enemy& wizard = Spawn(EnemyType::Wizard, 3.0f);
    Enemy::updateLogic() = false;
    // 120 frames are 2 s of real time, yet the timer must not move while updateLogic is false.
    for (int i = 0; i < 120; ++i) ctrl.UpdateEnemiesFrame(kFrame);
    EXPECT_FLOAT_EQ(wizard.pauseTimer, 0.0f);
    Enemy::updateLogic() = true;
    Enemy::updateSpeed() = 2.5f;  // fast forward
    ctrl.UpdateEnemiesFrame(0.01f);
    // The frame time is scaled by the game speed: 0.01 s x 2.5 = 0.025 s. Both switches are static
    // and shared by all enemies, which is why the fixture resets the statics around each test.
    EXPECT_FLOAT_EQ(wizard.pauseTimer, 0.025f);
}

}  // namespace
}  // namespace ok::test
