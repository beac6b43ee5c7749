// An enemy back in its pool leaves nothing behind that could touch its next life.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "enemies/EnemyHandle.h"
#include "enemies/EnemiesFixture.h"
#include "enemies/IEnemyLogic.h"
#include "enemies/IEnemyLogicFactory.h"
#include "enemies/IStunEffect.h"

namespace ok {
namespace {

// A behaviour that remembers its enemy, the way the real ones do, and counts what it is told.
class ProbeLogic final : public IEnemyLogic {
public:
    explicit ProbeLogic(Enemy& enemy) : enemy_(&enemy), handle_(&enemy) {}
    void Update(float dt) override {
        ++updates;
        // Touching a recycled enemy through the old pointer is the fault this guards against.
        EXPECT_TRUE(handle_.IsValid());
        enemy_->pauseTimer += dt;
    }
    void GameOverCleanup() override { ++cleanups; }
    int updates = 0;
    int cleanups = 0;

private:
    Enemy* enemy_;
    EnemyHandle handle_;
};

class ProbeFactory final : public IEnemyLogicFactory {
public:
    IEnemyLogic* SetUpLogic(Enemy& enemy, EnemiesController&) override {
        if (enemy.EnemyType != EnemyType::Wizard) return nullptr;
        made.push_back(std::make_unique<ProbeLogic>(enemy));
        return made.back().get();
    }
    std::vector<std::unique_ptr<ProbeLogic>> made;
};

class StunStars final : public IStunEffect {
public:
    bool IsActive() const override { return active; }
    void ReturnToPool() override {
        active = false;
        ++returns;
    }
    bool active = true;
    int returns = 0;
};

class PoolSafety : public test::EnemiesFixture {
protected:
    PoolSafety() { ctrl.SetEnemyLogicFactory(&factory); }
    ProbeFactory factory;
};

TEST_F(PoolSafety, AReturnedEnemyIsCutLooseFromItsLogicEffectsAndHandles) {
    Enemy& wizard = Place(EnemyType::Wizard, 3.0f);
    StunStars stars;
    wizard.dizzyFx = &stars;
    wizard.stunTimeLeft = 5.0f;
    ASSERT_EQ(factory.made.size(), 1u);
    ProbeLogic& logic = *factory.made[0];
    const EnemyHandle handle(&wizard);
    ctrl.UpdateEnemiesFrame(0.1f);
    EXPECT_EQ(logic.updates, 1);

    ctrl.Damage(wizard, 1e9f, nullptr);
    EXPECT_EQ(stars.returns, 1);  // the stars leave with the stun
    EXPECT_EQ(wizard.dizzyFx, nullptr);
    EXPECT_TRUE(handle.IsValid());  // the body is still the same spawn
    for (int i = 0; i < 21; ++i) {
        ctrl.Update(0.1f);
        ctrl.UpdateEnemiesFrame(0.1f);
    }
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_EQ(wizard.enemyLogic, nullptr);
    EXPECT_EQ(logic.cleanups, 1);  // subscriptions are dropped when the body goes, not only on reset
    const int updatesAtReturn = logic.updates;
    ctrl.UpdateEnemiesFrame(0.1f);
    EXPECT_EQ(logic.updates, updatesAtReturn);

    // The next spawn of the kind reuses the object under a new identity.
    Enemy* again = ctrl.SpawnEnemy(EnemyType::Wizard, 1, 1.0f, false, true);
    Enemy* other = ctrl.SpawnEnemy(EnemyType::Wizard, 1, 1.0f, false, true);
    EXPECT_TRUE(again == &wizard || other == &wizard);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(EnemyHandle(&wizard).IsValid());
    EXPECT_EQ(logic.cleanups, 1);
}

TEST_F(PoolSafety, ResettingReturnsEverythingIncludingPiecesNotYetStepped) {
    Enemy& wizard = Place(EnemyType::Wizard, 2.0f);
    Enemy& splitter = Place(EnemyType::Splitting, 4.0f);
    ctrl.Damage(splitter, 1e9f, nullptr);
    ASSERT_EQ(ctrl.GeneratedEnemies().size(), 2u);
    const EnemyHandle piece(ctrl.GeneratedEnemies()[0]);

    ctrl.ResetEnemies();
    EXPECT_EQ(factory.made[0]->cleanups, 1);
    EXPECT_FALSE(EnemyHandle(&wizard).IsValid() && wizard.IsSpawned());
    EXPECT_FALSE(piece.IsValid());
    EXPECT_EQ(ctrl.GetEnemiesCount(), 0);
    ctrl.Update(0.1f);
    EXPECT_TRUE(ctrl.ActiveEnemies().empty());  // no leftover pieces join the retried wave
    for (int i = 0; i < kEnemyTypeCount; ++i) {
        EXPECT_EQ(spawner.Pool(static_cast<EnemyType>(i))->InUseCount(), 0u) << i;
    }
}

TEST_F(PoolSafety, AnObjectHandedOutAgainInTheSameStepIsListedOnce) {
    // Raptors from a pool of two: a dead raptor goes back during the step in which a fossil
    // dies and takes a raptor from the same pool.
    Enemy& oldRaptor = Place(EnemyType::Raptor, 1.0f);
    Place(EnemyType::Raptor, 1.5f);  // keeps the second pooled raptor busy
    ctrl.Damage(oldRaptor, 1e9f, nullptr);
    Enemy& fossil = Place(EnemyType::Fossil, 5.0f);
    for (int i = 0; i < 20; ++i) ctrl.Update(0.1f);  // the body is due at 2 s
    ctrl.OnEnemyKilled.Add([](Enemy*, Tower*) {});
    // Kill the fossil in the very step the old raptor is returned, through the icing tick.
    ctrl.DamageOverTime(fossil, 0.0f, nullptr, 1.0f);
    fossil.health = 0.0f;
    fossil.lastIcingDamagePerSecond = 1.0f;
    ctrl.Update(0.1f);
    ctrl.Update(0.1f);
    int listed = 0;
    for (const Enemy* e : ctrl.ActiveEnemies()) listed += e->EnemyType == EnemyType::Raptor && !e->isDead ? 1 : 0;
    EXPECT_EQ(listed, 2);
    std::vector<const Enemy*> seen;
    for (const Enemy* e : ctrl.ActiveEnemies()) {
        for (const Enemy* s : seen) EXPECT_NE(s, e);
        seen.push_back(e);
    }
}

}  // namespace
}  // namespace ok
