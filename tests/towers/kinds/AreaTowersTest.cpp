// The area kinds: mixer, scale, cake and the steam blaster's cone, on a known line-up.
#include <gtest/gtest.h>

#include <cmath>

#include "cards/CardsManager.h"
#include "engine/Animator.h"
#include "engine/ParticleEmitter.h"
#include "towers/TowerProps.h"
#include "towers/kinds/CakeTower.h"
#include "towers/kinds/KindsTestWorld.h"
#include "towers/kinds/MixerTower.h"
#include "towers/kinds/ScaleTower.h"
#include "towers/kinds/SteamBlasterTower.h"

namespace ok::test {
namespace {

class AreaTowersTest : public KindsTestWorld {
protected:
    // Tower at (0, 0.5) over the path y = 0; range 2 and hit limit 2 unless a test says otherwise.
    void SetUpKind(TowerType type, float reload = 1.0f, int hitLimit = 2) {
        auto& entry = config->balance.towers[static_cast<std::size_t>(type)];
        entry.reload = reload;
        entry.hit_limit = hitLimit;
        entry.damage = 10.0f;
        BuildKinds();
    }
    // Three enemies in range at 0.5, 1 and 1.5 units from the tower's foot, one beyond it.
    void LineUp() {
        inRange[0] = EnemyAt(5.0f);
        inRange[1] = EnemyAt(5.9f);
        inRange[2] = EnemyAt(3.6f);
        outside = EnemyAt(8.0f);
    }
    static float Lost(const Enemy* e) { return 1000.0f - e->health; }
    // Steam loses Damage × dt per frame, and any frame's share may be a critical hit (five times
    // as much): what was lost is the total plus whole extra shares, give or take one frame.
    static ::testing::AssertionResult IsSteamOf(float lost, float expected) {
        const float share = 10.0f * kDt;
        const float extra = lost - expected;
        const float crits = std::round(extra / (4.0f * share));
        if (crits >= 0.0f && std::fabs(extra - crits * 4.0f * share) <= 1.1f * share) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "lost " << lost << ", expected " << expected;
    }

    Enemy* inRange[3] = {};
    Enemy* outside = nullptr;
};

TEST_F(AreaTowersTest, MixerWhisksTheNearestUpToItsLimitEachReloadAndRunsOnlyWhileSomeoneIsNear) {
    SetUpKind(TowerType::Mixer);
    LineUp();
    auto* mixer = dynamic_cast<MixerTower*>(towers->CreateTower(TowerType::Mixer, {0.0f, 0.5f}, false, false));
    ASSERT_NE(mixer, nullptr);
    Animator* animator = mixer->TowerView->GetAnimator();
    ASSERT_NE(animator, nullptr);

    Run(1);  // first strike at once: the two nearest, full damage whatever their distance
    EXPECT_TRUE(IsHitOf(Lost(inRange[0]), 10.0f));
    EXPECT_TRUE(IsHitOf(Lost(inRange[1]), 10.0f));
    EXPECT_EQ(Lost(inRange[2]), 0.0f);
    EXPECT_EQ(Lost(outside), 0.0f);
    EXPECT_FALSE(mixer->IsRunning());

    Run(1);  // between strikes it runs
    EXPECT_TRUE(mixer->IsRunning());
    EXPECT_TRUE(animator->GetBool("firing"));
    EXPECT_EQ(loops.loopStarts, 1);
    Run(Frames(1.0f));  // one more strike a reload later, the loop still the same one
    EXPECT_EQ(loops.loopStarts, 1);
    EXPECT_GT(Lost(inRange[0]), 10.0f + 1e-3f);
    EXPECT_GT(Lost(inRange[1]), 10.0f + 1e-3f);
    EXPECT_EQ(Lost(inRange[2]), 0.0f) << "beyond the hit limit every time";

    // Nobody near: it stops in that very frame.
    for (Enemy* e : inRange) e->distance = 9.0f, Place(*e);
    Run(1);
    EXPECT_FALSE(mixer->IsRunning());
    EXPECT_FALSE(animator->GetBool("firing"));
    EXPECT_TRUE(loops.playing.empty());

    // A stun silences it and it stays quiet until the stun is over.
    inRange[0]->distance = 5.0f;
    Place(*inRange[0]);
    Run(2);
    ASSERT_TRUE(mixer->IsRunning());
    towers->StunTowersInRange({0.0f, 0.5f}, 1.0f, 1.0f);
    EXPECT_TRUE(loops.playing.empty());
    Run(Frames(0.5f));
    EXPECT_FALSE(mixer->IsRunning());
    EXPECT_TRUE(loops.playing.empty());
}

TEST_F(AreaTowersTest, ScaleStrikesAMomentAfterItsShockwaveAndNeverDropsAStrike) {
    SetUpKind(TowerType::Scale);
    LineUp();
    auto* scale = dynamic_cast<ScaleTower*>(towers->CreateTower(TowerType::Scale, {0.0f, 0.5f}, false, false));
    ASSERT_NE(scale, nullptr);
    scale->ChargeTime = 10.0f;  // supercharged strikes show the extra gold

    Run(1);
    EXPECT_TRUE(scale->HasFired());
    EXPECT_EQ(loops.Count("ScaleFireAdvanced"), 1);
    EXPECT_EQ(loops.Count("ScaleFireShockwave"), 1);
    EXPECT_TRUE(Shown(*scale, "GoldAdditional"));
    Run(Frames(ScaleTower::kStrikeDelay) - 2);
    EXPECT_EQ(Lost(inRange[0]), 0.0f) << "the pan has not landed yet";
    Run(3);
    EXPECT_FALSE(scale->HasFired());
    EXPECT_GT(Lost(inRange[0]), 0.0f);
    EXPECT_GT(Lost(inRange[1]), 0.0f);
    EXPECT_EQ(Lost(inRange[2]), 0.0f);
    EXPECT_EQ(Lost(outside), 0.0f);
    Run(Frames(0.6f));
    EXPECT_FALSE(Shown(*scale, "GoldAdditional")) << "the glow fades before the next strike";
}

TEST_F(AreaTowersTest, ScaleWithAReloadShorterThanItsStrikeDelayStillLandsEveryStrike) {
    SetUpKind(TowerType::Scale, 0.2f, 1);
    Enemy* enemy = EnemyAt(5.0f, 100000.0f);
    Tower* scale = towers->CreateTower(TowerType::Scale, {0.0f, 0.5f}, false, false);
    ASSERT_NE(scale, nullptr);
    Run(Frames(2.0f));
    // Each strike takes the delay plus a reload at most; none is thrown away.
    const int strikes = loops.Count("ScaleFireAdvanced");
    EXPECT_GE(strikes, 3);
    EXPECT_GE(100000.0f - enemy->health, 10.0f * static_cast<float>(strikes - 1) - 1e-2f);
}

TEST_F(AreaTowersTest, CakeBlastsWhoeverIsInRangeThreeAndThreeQuarterSecondsAfterFiring) {
    SetUpKind(TowerType::Cake, 6.0f, 5);
    Enemy* target = EnemyAt(5.0f, 1.0f);
    auto* cake = dynamic_cast<CakeTower*>(towers->CreateTower(TowerType::Cake, {0.0f, 0.5f}, false, false));
    ASSERT_NE(cake, nullptr);
    Run(1);
    ASSERT_TRUE(cake->HasFired());
    Run(Frames(1.0f));
    enemies->Damage(*target, 100.0f, nullptr);  // its target is gone a second later
    ASSERT_TRUE(target->isDead);
    Run(Frames(1.0f));
    Enemy* late = EnemyAt(5.5f);  // someone else walks in
    Run(Frames(CakeTower::defaultDamageTime - 2.0f) - 3);
    EXPECT_EQ(Lost(late), 0.0f);
    EXPECT_EQ(loops.Count("NuclearCakeAdvanced"), 0);
    Run(4);
    EXPECT_TRUE(IsHitOf(Lost(late), 10.0f));
    EXPECT_EQ(loops.Count("NuclearCakeAdvanced"), 1);
    EXPECT_FALSE(cake->HasFired());

    // A retried wave disarms it and makes it ready at once; a pause freezes its animation.
    Run(1);
    cake->ReloadProgress = 0.0f;
    Run(1);
    ASSERT_TRUE(cake->HasFired());
    towers->SetupTowers();
    EXPECT_FALSE(cake->HasFired());
    EXPECT_EQ(cake->ReloadProgress, 0.0f);
    EXPECT_TRUE(cake->TowerView->GetAnimator()->IsInState("Idle"));
    towers->PauseTowerAnimations();
    EXPECT_EQ(cake->TowerView->GetAnimator()->speed, 0.0f);
    Run(1);
    EXPECT_EQ(cake->TowerView->GetAnimator()->speed, 1.0f);
}

TEST_F(AreaTowersTest, SteamBlastsItsConeForItsDurationFromTheVisibleSteamThenCoolsDown) {
    auto& entry = config->balance.towers[static_cast<std::size_t>(TowerType::SteamBlaster)];
    entry.duration = 2.0f;
    SetUpKind(TowerType::SteamBlaster, 3.0f, 2);
    // The blaster at (0, 0.5) aims at the first enemy; the cone takes in those within 60 degrees.
    Enemy* first = EnemyAt(5.8f);      // (0.8, 0): the target
    Enemy* beside = EnemyAt(5.2f);     // (0.2, 0): inside the cone
    Enemy* behind = EnemyAt(3.7f);     // (-1.3, 0): in range, far outside the cone
    auto* steam =
        dynamic_cast<SteamBlasterTower*>(towers->CreateTower(TowerType::SteamBlaster, {0.0f, 0.5f}, false, false));
    ASSERT_NE(steam, nullptr);
    const float visibleAt = EventTime(TowerType::SteamBlaster, "firing", "SteamVisible");

    Run(1);
    EXPECT_TRUE(steam->IsShooting());
    EXPECT_FALSE(steam->IsEmitting());
    EXPECT_EQ(loops.loopSlots, std::vector<std::string>{"SteamBlasterAdvanced"});
    Run(Frames(visibleAt) - 1);
    EXPECT_FALSE(steam->IsEmitting());
    EXPECT_EQ(Lost(first), 0.0f);
    Run(2);
    ASSERT_TRUE(steam->IsEmitting());
    EXPECT_TRUE(steam->View().Emitting());

    // Two seconds of steam at 10 per second, from the moment it showed.
    int blastFrames = 0;
    while (steam->IsShooting() && blastFrames < 500) {
        Run(1);
        ++blastFrames;
    }
    EXPECT_NEAR(static_cast<float>(blastFrames) * kDt, 2.0f, 2.5f * kDt);
    EXPECT_TRUE(IsSteamOf(Lost(first), 20.0f));
    EXPECT_TRUE(IsSteamOf(Lost(beside), 20.0f));
    EXPECT_EQ(Lost(behind), 0.0f);
    EXPECT_TRUE(loops.playing.empty());
    EXPECT_FALSE(steam->View().Emitting());

    // Three seconds of cool-down, then the next blast.
    Run(Frames(3.0f) - 2);
    EXPECT_FALSE(steam->IsShooting());
    Run(3);
    EXPECT_TRUE(steam->IsShooting());

    // A stun ends the blast and none starts while it lasts, however long ago the cool-down ran out.
    towers->StunTowersInRange({0.0f, 0.5f}, 1.0f, 5.0f);
    EXPECT_FALSE(steam->IsShooting());
    EXPECT_TRUE(loops.playing.empty());
    const float lostBefore = Lost(first);
    Run(Frames(4.5f));
    EXPECT_FALSE(steam->IsShooting());
    EXPECT_EQ(Lost(first), lostBefore);
    Run(Frames(1.0f));
    EXPECT_TRUE(steam->IsShooting()) << "blasts again once the stun is over";
}

TEST_F(AreaTowersTest, SteamTurnsWithTheAimAndGoesGoldWhenTheKindIsMaxed) {
    SetUpKind(TowerType::SteamBlaster, 3.0f, 2);
    EnemyAt(5.8f);
    Tower* gold = towers->CreateTower(TowerType::SteamBlaster, {0.0f, 0.5f}, true, false);
    Tower* plain = towers->CreateTower(TowerType::SteamBlaster, {0.0f, -0.5f}, false, false);
    Run(Frames(0.5f));
    const auto* goldSteam = gold->TowerView->GetGameObject().Find("Steam")->GetComponent<ParticleEmitter>();
    const auto* plainSteam = plain->TowerView->GetGameObject().Find("Steam")->GetComponent<ParticleEmitter>();
    EXPECT_EQ(goldSteam->color, SteamBlasterView::kGoldSteam);
    EXPECT_NE(plainSteam->color, SteamBlasterView::kGoldSteam);
    EXPECT_NEAR(goldSteam->startRotation, gold->TowerView->GetAimAngle() * 0.017453292f, 1e-5f);
    EXPECT_NE(gold->TowerView->GetAimAngle(), 0.0f);
    EXPECT_FALSE(Shown(*gold, "Cone")) << "the cone is a development aid";
}

}  // namespace
}  // namespace ok::test
