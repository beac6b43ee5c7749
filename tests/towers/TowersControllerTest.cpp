// The tower controller: placing, targeting and firing, upgrades, sales, supercharges and stuns.
#include <gtest/gtest.h>

#include <limits>

#include "cards/WorldCardType.h"
#include "engine/ParticleEmitter.h"
#include "towers/TowerHandle.h"
#include "towers/TowerProps.h"
#include "towers/TowerView.h"
#include "towers/TowersTestWorld.h"

namespace ok::test {
namespace {

// Drives the controller through Step, whose first argument is game time and second real time.
// Shots land in recorded.calls, while sounds and purchases land in feedback. Tests that need
// particular balance numbers mostly write them to config before Build().
class TowersControllerTest : public TowersTestWorld {
protected:
    // A tower beside the path at x, half a unit off it.
    Tower* Place(TowerType type, float x) { return towers->CreateTower(type, {x, 0.5f}, false, false); }
    // Looks at the newest shot alone, or gives null when there is none. A shot from an earlier
    // step still counts, so tests clear recorded.calls or check its size when they need to know
    // that a new one was fired.
    Enemy* LastTarget() const { return recorded.calls.empty() ? nullptr : recorded.calls.back().target.Get(); }
};

TEST_F(TowersControllerTest, NewTowersStartFreshAndAreaKindsTargetAll) {
    Build();
    struct Row {
        TowerType type;
        TowerTargetMode mode;
    };
    for (const Row row : {Row{TowerType::CookieJar, TowerTargetMode::First}, Row{TowerType::Gatling, TowerTargetMode::First},
                          Row{TowerType::Mixer, TowerTargetMode::All}, Row{TowerType::Scale, TowerTargetMode::All},
                          Row{TowerType::Cake, TowerTargetMode::All}}) {
        Tower* t = Place(row.type, 0);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->Level, 1);
        EXPECT_EQ(t->KillCount, 0);
        EXPECT_EQ(t->ChargeTime, 0.0f);
        EXPECT_EQ(t->TotalCost, 30u);
        EXPECT_EQ(t->TargetMode, row.mode);
        EXPECT_EQ(t->Position(), Vec2(0.0f, 0.5f));
    }
    EXPECT_EQ(Place(TowerType::FastForward_Deprecated, 0), nullptr);
    // The refused kind above returns null and leaves the count alone, so just the five towers from
    // the loop are standing.
    EXPECT_EQ(towers->GetNumTowersPlaced(), 5);
    EXPECT_EQ(towers->GetNumTowersOfType(TowerType::CookieJar), 1);
}

TEST_F(TowersControllerTest, TargetModesPickTheirEnemy) {
    Build();
    // Distances 1, 2 and 3 along the path, all within 2 units of a tower at distance 2.
    Enemy* behind = EnemyAt(1.0f, 300.0f);
    Enemy* weakest = EnemyAt(2.0f, 100.0f);
    Enemy* ahead = EnemyAt(3.0f, 500.0f);
    EnemyAt(9.0f, 1.0f);  // weakest of all, but out of range
    struct Row {
        TowerTargetMode mode;
        Enemy* expected;
    };
    // First and Last go by distance along the path, Weak and Strong by the second number given to
    // EnemyAt. Under All the expected enemy is the one at distance 2, which is both the weakest
    // and the closest to the tower.
    for (const Row row : {Row{TowerTargetMode::First, ahead}, Row{TowerTargetMode::Last, behind},
                          Row{TowerTargetMode::Weak, weakest}, Row{TowerTargetMode::Strong, ahead},
                          Row{TowerTargetMode::All, weakest}}) {
        // A fresh tower starts loaded and fires in its first step. Replacing it and clearing the
        // record for each mode means that the single shot counted below was aimed under that mode.
        towers->ClearTowers();
        recorded.calls.clear();
        Tower* t = Place(TowerType::CookieJar, XAt(2.0f));
        t->TargetMode = row.mode;
        Step(0.1f, 0.1f);
        ASSERT_EQ(recorded.calls.size(), 1u) << static_cast<int>(row.mode);
        EXPECT_EQ(LastTarget(), row.expected) << static_cast<int>(row.mode);
    }
}

TEST_F(TowersControllerTest, TargetLeavingRangeStopsFireAtOnceAndTheNextBestIsTaken) {
    config->balance.towers[0].reload = 0.0f;  // fires every frame it has a target
    Build();
    Enemy* first = EnemyAt(3.0f);
    Enemy* second = EnemyAt(2.5f);
    Place(TowerType::CookieJar, XAt(2.0f));
    Step(0.1f, 0.1f);
    EXPECT_EQ(LastTarget(), first);
    // The tower stands at distance 2 with a range of 2, so 7 is well outside.
    first->distance = 7.0f;  // walks out of range
    // The class name is needed because the Place declared in this fixture hides the base overload
    // that takes an enemy.
    TowersTestWorld::Place(*first);
    Step(0.1f, 0.1f);
    EXPECT_EQ(LastTarget(), second);
    second->distance = 8.0f;
    TowersTestWorld::Place(*second);
    // The count is taken after the second enemy has left, so even one shot at a remembered target
    // in the next step would show.
    const std::size_t shots = recorded.calls.size();
    Step(0.1f, 0.1f);
    EXPECT_EQ(recorded.calls.size(), shots);
}

TEST_F(TowersControllerTest, ShotsPerSecondAreOneReloadWhateverTheStep) {
    Build();
    EnemyAt(2.0f);
    // Reloads that are no whole number of steps: 60 fps, 30 fps, fast forward at 60 and at 30,
    // and steps far longer than any frame. Dropping the part of the step past the reload would
    // fire a 0.35 s reload every 0.375 s at 30 fps and every 0.6 s with 0.3 s steps.
    const float reloads[] = {1.0f, 0.35f};
    const float steps[] = {1.25f / 60, 1.25f / 30, 2.5f / 60, 2.5f / 30, 0.3f};
    for (const float reload : reloads) {
        // The reload is changed after Build(), so it has to reach a tower that is placed later.
        config->balance.towers[0].reload = reload;
        for (const float dt : steps) {
            towers->ClearTowers();
            recorded.calls.clear();
            Place(TowerType::CookieJar, XAt(2.0f));
            // About a minute of play. With a 0.35 s reload that is roughly 171 shots, while losing
            // the overshoot at 30 fps would leave about 160, far outside the tolerance of one.
            const int frames = static_cast<int>(60.0f / dt);
            for (int i = 0; i < frames; ++i) Step(dt, dt);
            const double expected = static_cast<double>(frames) * dt / reload;
            // The tolerance of one covers the shot a new tower fires at once and the partial
            // reload left at the end.
            EXPECT_NEAR(static_cast<double>(recorded.calls.size()), expected, 1.0) << reload << " s reload, " << dt << " s steps";
        }
    }
}

TEST_F(TowersControllerTest, AWaitingTowerBanksNoShots) {
    Build();
    Tower* t = Place(TowerType::CookieJar, XAt(2.0f));
    for (int i = 0; i < 100; ++i) Step(0.05f, 0.05f);  // loaded, nobody in range
    // ReloadProgress counts down and may pass zero by no more than one step of 0.05. If the 5 s of
    // waiting were all kept, the 1 s reload would owe a burst of shots when an enemy arrives.
    EXPECT_GE(t->ReloadProgress, -0.05f);
    EnemyAt(2.0f);
    // These four steps cover 0.2 s, well short of the 1 s reload, so a second shot could only come
    // from banked time.
    for (int i = 0; i < 4; ++i) Step(0.05f, 0.05f);
    EXPECT_EQ(recorded.calls.size(), 1u) << "one shot when the enemy arrives, then the reload";
}

TEST_F(TowersControllerTest, PlainKindsFireTheirBulletWithTheirNumbersAndSound) {
    // Giving two kinds their own damage or bullet speed makes a mix-up between the kinds' settings
    // visible. Damage at level 3 is the base plus two steps of 5: 7 + 10 = 17 for this kind and 10
    // + 10 = 20 for the others.
    config->balance.towers[static_cast<int>(TowerType::IcingGun)].damage = 7.0f;
    config->balance.towers[static_cast<int>(TowerType::Gatling)].bullet_speed = 9.0f;
    Build();
    Enemy* target = EnemyAt(2.0f);
    struct Row {
        TowerType kind;
        BulletType bullet;
        const char* sound;
        float damageAtLevel3;
        float speed;
    };
    for (const Row row : {Row{TowerType::CookieJar, BulletType::Cookie, "ChipCannonFireAdvanced", 20.0f, 5.0f},
                          Row{TowerType::IcingGun, BulletType::RadioactiveGoo, "IcingGunFireAdvanced", 17.0f, 5.0f},
                          Row{TowerType::Gatling, BulletType::Gatling, "SprinkleGatlingAdvanced", 20.0f, 9.0f}}) {
        towers->ClearTowers();
        recorded.calls.clear();
        feedback.sounds.clear();
        Tower* t = Place(row.kind, XAt(2.0f));
        t->Level = 3;
        Step(0.1f, 0.1f);
        ASSERT_EQ(recorded.calls.size(), 1u);
        const SpawnCall& shot = recorded.calls[0];
        EXPECT_EQ(shot.type, row.bullet);
        EXPECT_EQ(shot.tower, t);
        EXPECT_EQ(shot.target.Get(), target);
        EXPECT_FLOAT_EQ(shot.damage, row.damageAtLevel3);
        EXPECT_FLOAT_EQ(shot.speed, row.speed);
        EXPECT_FLOAT_EQ(shot.range, 2.0f);
        EXPECT_FLOAT_EQ(shot.splash, 1.0f);
        // Without an emitter the shot leaves the tower itself, aimed at the enemy.
        EXPECT_EQ(shot.position, t->Position());
        // The tower is half a unit above the path and the enemy has the same x, so the aim is
        // straight down.
        EXPECT_NEAR(shot.direction.x, 0.0f, 1e-5f);
        EXPECT_NEAR(shot.direction.y, -1.0f, 1e-5f);
        EXPECT_EQ(feedback.Count(row.sound), 1);
    }
}

TEST_F(TowersControllerTest, StunHoldsFireWhileTheReloadRunsDown) {
    Build();
    EnemyAt(2.0f);
    Tower* near = Place(TowerType::CookieJar, XAt(2.0f));
    // This tower is 1.5 units from the first but about 1.58 from the enemy, so it is outside the
    // stun and still able to fire.
    Tower* edge = Place(TowerType::CookieJar, XAt(2.0f) + 1.5f);
    Step(0.1f, 0.1f);  // both fire; reload 1 s
    ASSERT_EQ(recorded.calls.size(), 2u);
    // Range 1.5 from the first tower: the second stands exactly on the edge, so it is spared.
    towers->StunTowersInRange(near->Position(), 1.5f, 3.5f);
    EXPECT_EQ(feedback.Count("BossStunSound"), 1);
    EXPECT_FLOAT_EQ(near->StunnedDuration, 3.5f);
    EXPECT_EQ(edge->StunnedDuration, 0.0f);
    recorded.calls.clear();
    for (int i = 0; i < 34; ++i) Step(0.1f, 0.1f);  // 3.4 s of stun
    // Shots from the second tower are expected here; the point is that the stunned one adds none.
    for (const SpawnCall& shot : recorded.calls) EXPECT_EQ(shot.tower, edge);
    // The reload went on during the stun and ran out, so the tower is ready as soon as the stun is
    // over.
    EXPECT_LT(near->ReloadProgress, 0.0f);
    recorded.calls.clear();
    // After 3.4 s about 0.1 s of stun is left. The step is slightly longer than that, so rounding
    // in the 34 subtractions cannot leave a sliver of stun behind.
    Step(0.11f, 0.11f);  // the stun ends in this frame, and the reload long since has
    ASSERT_FALSE(recorded.calls.empty());
    EXPECT_EQ(recorded.calls[0].tower, near);
    EXPECT_EQ(near->StunnedDuration, 0.0f);
    // A stun that meets no tower still sounds.
    towers->StunTowersInRange({100, 100}, 1.5f, 3.5f);
    EXPECT_EQ(feedback.Count("BossStunSound"), 2);
}

TEST_F(TowersControllerTest, PaidSuperchargesAddUpAndCostEachTime) {
    Build();
    // The second number is the hard currency. A supercharge costs 5 of it and lasts 900 s, so 10
    // pays for exactly two, and their times add up to 1800 s.
    SetCoins(0, 10);
    Tower* t = Place(TowerType::CookieJar, 0);
    towers->ChargeTower(t);
    towers->ChargeTower(t);
    EXPECT_FLOAT_EQ(t->ChargeTime, 1800.0f);
    EXPECT_EQ(Resources::Get().Hard, 0u);
    EXPECT_EQ(feedback.superchargesBought, 2);
    EXPECT_EQ(feedback.Count("BoostSound"), 2);
    towers->ChargeTower(t);  // spent, though the counter is still rolling down: nothing happens
    EXPECT_FLOAT_EQ(t->ChargeTime, 1800.0f);
    EXPECT_EQ(feedback.superchargesBought, 2);
    // A special event may change the price; the Supertime card the length.
    feedback.costFactor = 2.0f;
    // Twice the usual 5, so the 10 coins set below pay for one more charge.
    EXPECT_EQ(towers->GetTotalSuperchargingCosts(), 10u);
    GameConfig::Card level1;
    level1.world_supertime = 2.0f;
    config->balance.cards.push_back(level1);
    CardsManager::Get().AddCard(WorldCardType(WorldType::World1, WorldPropertyType::Supertime));
    SetCoins(0, 10);
    towers->ChargeTower(t);
    // The card doubles the added 900 s to 1800 s, on top of the 1800 s already running. Time
    // bought earlier is not stretched.
    EXPECT_FLOAT_EQ(t->ChargeTime, 3600.0f);
}

TEST_F(TowersControllerTest, SuperchargeRunsDownInRealTimeExceptUnderFastForward) {
    Build();
    Tower* t = Place(TowerType::CookieJar, 0);
    towers->ChargeTower(t, 10.0f);
    // The two times differ so that the result shows which one was used: 10 - 1 = 9 in normal play,
    // then 9 - 2.5 = 6.5 once the fast-forward flag is set.
    Step(2.5f, 1.0f, false);
    EXPECT_FLOAT_EQ(t->ChargeTime, 9.0f);
    Step(2.5f, 1.0f, true);
    EXPECT_FLOAT_EQ(t->ChargeTime, 6.5f);
    // This step is longer than the time left, and the charge has to end at exactly zero, not below
    // it.
    Step(20.0f, 20.0f);
    EXPECT_EQ(t->ChargeTime, 0.0f);
}

TEST_F(TowersControllerTest, RetrySuperchargeLightsTowersOneAfterAnother) {
    Build();
    Tower* towersInOrder[] = {Place(TowerType::CookieJar, -1), Place(TowerType::CookieJar, 0),
                              Place(TowerType::CookieJar, 1)};
    // The first number is the delay before the sequence and the second the length of each charge.
    // The towers light 0.1 s apart in the order they were placed: at 2.6, 2.7 and 2.8 s.
    towers->SuperchargeAllTowers(2.5f, 60.0f);
    float chargedAt[3] = {-1, -1, -1};
    const float dt = 0.01f;
    for (int frame = 1; frame <= 400; ++frame) {
        // Game time runs 1.25 times as fast as real time here. The frames are counted in real
        // time, so a delay measured in game time would light the first tower near 2.08 s and fail.
        Step(dt * 1.25f, dt);
        for (int i = 0; i < 3; ++i) {
            // The -1 marks a tower that is not lit yet, so just the first frame with charge is
            // noted.
            if (chargedAt[i] < 0 && towersInOrder[i]->ChargeTime > 0.0f) chargedAt[i] = static_cast<float>(frame) * dt;
        }
    }
    EXPECT_NEAR(chargedAt[0], 2.6f, 0.015f);
    EXPECT_NEAR(chargedAt[1], 2.7f, 0.015f);
    EXPECT_NEAR(chargedAt[2], 2.8f, 0.015f);
    // The run lasts 4 s and the third tower lights at 2.8 s, so 1.2 s of its 60 s are gone.
    EXPECT_NEAR(towersInOrder[2]->ChargeTime, 60.0f - (4.0f - 2.8f), 0.05f);
}

TEST_F(TowersControllerTest, UpgradeNeedsTheWholeCostInHand) {
    Build();
    Tower* t = Place(TowerType::CookieJar, 0);
    const uint64_t cost = towers->GetTowerUpgradeCost(*t);
    ASSERT_EQ(cost, 40u);
    // One coin short must change nothing: level, total cost, balance and feedback all stay as they
    // were.
    SetCoins(cost - 1, 0);
    towers->UpgradeTower(t);
    EXPECT_EQ(t->Level, 1);
    EXPECT_EQ(t->TotalCost, 30u);
    EXPECT_EQ(CoinsManager::Get().SoftCoins(), cost - 1);
    EXPECT_TRUE(feedback.upgradedTo.empty());

    SetCoins(cost, 0);
    towers->UpgradeTower(t);
    EXPECT_EQ(t->Level, 2);
    // The 40 paid is added to the 30 the tower cost to build. This total is what a later sale
    // refunds.
    EXPECT_EQ(t->TotalCost, 70u);
    EXPECT_EQ(Resources::Get().Soft, 0u);
    EXPECT_EQ(feedback.upgradedTo, std::vector<int>{2});
    // The counter is still rolling down: what it shows is already spent.
    towers->UpgradeTower(t);
    EXPECT_EQ(t->Level, 2);
    // Resources drops at once, while the count in CoinsManager follows over time. A long update
    // lets it finish, and then the two agree at zero.
    CoinsManager::Get().Update(10.0f);
    EXPECT_EQ(CoinsManager::Get().SoftCoins(), 0u);
}

TEST_F(TowersControllerTest, UpgradeLevelStopsAtTheTopInsteadOfWrapping) {
    // With the price at zero, a lack of coins cannot be what stops the upgrade, so the level limit
    // itself is tested.
    config->balance.towers[0].price_scale = 0.0f;
    config->balance.towers[0].price = 0;
    Build();
    Tower* t = Place(TowerType::CookieJar, 0);
    t->Level = std::numeric_limits<int32_t>::max();
    towers->UpgradeTower(t);
    EXPECT_EQ(t->Level, std::numeric_limits<int32_t>::max());
}

TEST_F(TowersControllerTest, UpgradeEffectIsRateLimitedInRealTime) {
    config->balance.towers[0].price = 0;
    config->balance.towers[0].price_scale = 0;
    Build();
    // A view with an upgrade burst whose particles show each restart.
    GameObject& jar = const_cast<GameObject&>(*FindTestTemplate("CookieJar"));
    GameObject& burst = jar.CreateChild("Upgrade");
    burst.CreateChild("Aurora").AddComponent<ParticleEmitter>();
    towers->Init(*root->Find("Towers"), *enemies, recorded, nullptr, &FindTestTemplate);

    Tower* t = Place(TowerType::CookieJar, 0);
    GameObject* fx = t->TowerView->Part(TowerView::kUpgrade);
    ASSERT_NE(fx, nullptr);
    towers->UpgradeTower(t);  // within 0.33 s of the build: no effect
    EXPECT_FALSE(fx->ActiveSelf());
    Step(0.34f, 0.34f);
    towers->UpgradeTower(t);
    EXPECT_TRUE(fx->ActiveSelf());
    ParticleEmitter* aurora = fx->Find("Aurora")->GetComponent<ParticleEmitter>();
    // Plays are compared with this starting count, so it does not matter how many the first
    // showing produced.
    const uint64_t plays = aurora->PlayCount();
    Step(0.1f, 0.1f);
    towers->UpgradeTower(t);  // 0.1 s later: shown once only
    EXPECT_EQ(aurora->PlayCount(), plays);
    // Together with the 0.1 s step before it, 0.4 s have passed since the burst was last shown,
    // which is more than the 0.33 s limit.
    Step(0.3f, 0.3f);
    towers->UpgradeTower(t);  // restarts the burst that is still showing
    EXPECT_EQ(aurora->PlayCount(), plays + 1);
    // All four upgrades count, including the two that showed no effect: the limit holds back the
    // burst, not the level.
    EXPECT_EQ(t->Level, 5);
}

TEST_F(TowersControllerTest, SellingRefundsReturnsTheViewAndLeavesNoLiveTower) {
    Build();
    GameObject& jar = const_cast<GameObject&>(*FindTestTemplate("CookieJar"));
    jar.CreateChild("GoldSparkles");
    towers->Init(*root->Find("Towers"), *enemies, recorded, nullptr, &FindTestTemplate);
    SetCoins(10, 0);
    Tower* t = towers->CreateTower(TowerType::CookieJar, {1, 1}, true, true);
    TowerView* view = t->TowerView;
    EXPECT_TRUE(view->Part(TowerView::kGoldSparkles)->ActiveSelf());
    const TowerHandle handle(t);
    // The serial is read before the sale because the tower must not be followed afterwards. IsLive
    // takes the old pointer together with this number to tell that the tower is gone.
    const uint32_t serial = t->towerSerial;
    auto* pool = towers->Factory().Spawner().Pool(TowerType::CookieJar);
    const std::size_t inUse = pool->InUseCount();

    towers->SellTower(t);
    // The tower cost 30 and there are 10 coins, so the refund is raised to 40.
    EXPECT_EQ(Resources::Get().Soft, 50u);  // the lone tower's sale tops up to 50
    EXPECT_EQ(towers->GetNumTowersPlaced(), 0);
    EXPECT_EQ(pool->InUseCount(), inUse - 1);
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(Tower::IsLive(t, serial));
    EXPECT_EQ(feedback.Count("PurchaseSound"), 1);
    towers->SellTower(t);  // a stale pointer is refused, not followed
    EXPECT_EQ(Resources::Get().Soft, 50u);

    // The oldest idle view is handed out next; its gold look is set afresh.
    std::vector<Tower*> rebuilt;
    // The view just returned is the newest idle one and comes up last. Building as many towers as
    // the pool holds goes through every idle view once and so reaches it.
    for (int i = 0; i < TowerFactory::PoolSize(TowerType::CookieJar); ++i) {
        rebuilt.push_back(towers->CreateTower(TowerType::CookieJar, {0, 0}, false, false));
    }
    bool reused = false;
    for (Tower* r : rebuilt) {
        if (r->TowerView == view) {
            reused = true;
            // The view was gold in its former use and is now built without that look, so a
            // leftover setting would show here.
            EXPECT_FALSE(view->Part(TowerView::kGoldSparkles)->ActiveSelf());
            EXPECT_EQ(r->Position(), Vec2(0, 0));
        }
    }
    EXPECT_TRUE(reused);
}

TEST_F(TowersControllerTest, ShippedTemplatesGiveEveryKindItsViews) {
    Build();
    // Passing null for the template lookup makes Init use the engine's own library instead of the
    // test templates.
    towers->Init(*root->Find("Towers"), *enemies, recorded, nullptr, nullptr);  // the engine's library
    for (int i = 0; i < kTowerTypeCount; ++i) {
        const auto type = static_cast<TowerType>(i);
        auto* pool = towers->Factory().Spawner().Pool(type);
        if (type == TowerType::FastForward_Deprecated) {
            EXPECT_EQ(pool, nullptr);
            continue;
        }
        ASSERT_NE(pool, nullptr) << TowerTypeName(type);
        // Checked before any tower of this kind is created, so the views must already have been
        // made by Init.
        EXPECT_EQ(pool->CreatedCount(), static_cast<std::size_t>(TowerFactory::PoolSize(type))) << TowerTypeName(type);
        Tower* t = towers->CreateTower(type, {0, 0}, false, true);
        ASSERT_NE(t, nullptr) << TowerTypeName(type);
        EXPECT_EQ(t->TowerView->GetGameObject().Parent(), root->Find("Towers"));
    }
}

TEST_F(TowersControllerTest, TotalsOverTheStandingTowers) {
    Build();
    Place(TowerType::CookieJar, 0)->Level = 2;   // 15 per 1 s
    Place(TowerType::Gatling, 1);                // 10 per 1 s
    EXPECT_FLOAT_EQ(towers->GetTotalTowerDPS(), 25.0f);
    // With no argument to look at, the reward factor is the neutral 1.
    EXPECT_FLOAT_EQ(towers->GetTowerKillRewardMod(nullptr), 1.0f);
}

}  // namespace
}  // namespace ok::test
