// A wave is lost when an enemy reaches the recipe; the lose panel offers the right ways back,
// paid retries grow dearer, the rewind runs before the wave comes back, protection absorbs.
#include <memory>
#include <string>

#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "battle/ScreenEdgeFlash.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "economy/Resources.h"
#include "enemies/EnemiesController.h"
#include "platform/DesktopRewardedAds.h"
#include "platform/RewardedAds.h"
#include "meta/WorldSetup.h"
#include "ui/UIManager.h"
#include "towers/Tower.h"
#include "towers/TowerSpot.h"
#include "towers/TowersController.h"
#include "waves/Waves.h"

namespace ok::test {
namespace {

class BattleLosing : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The advert needs no loading time, lasts one second and can be skipped from its first
        // moment, so a test can finish or skip it within a few frames.
        DesktopAdsOptions quick;
        quick.loadSeconds = 0.0;
        quick.lengthSeconds = 1.0;
        quick.skippableAfterSeconds = 0.0;
        RewardedAds::Set(std::make_shared<DesktopRewardedAds>(quick));
    }
    void TearDown() override {
        RewardedAds::Set(nullptr);
        BattleFixture::TearDown();
    }

    Battle& BattleWithATower() {
        Battle& b = LoadBattle();
        EXPECT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
        return b;
    }

    // Sends an enemy no tower can stop down the path of wave index i and waits for the loss.
    bool LoseAt(Battle& b, int waveIndex) {
        b.SetWave(waveIndex);
        b.GetEnemiesController()->SpawnEnemy(EnemyType::Speedy, 1, 1e6f, false, true);
        // Steps one frame at a time so that it stops on the very frame the lose panel appears. The
        // limit is 120 real seconds; running out returns false instead of hanging the test.
        for (int frame = 0; frame < 60 * 120; ++frame) {
            RunSeconds(1.0f / 60.0f);
            if (b.GetLoseState().visible) return true;
        }
        return false;
    }
    void WaitForRewind(Battle& b) {
        // Gives the rewind at most 600 frames, ten seconds at 60 Hz, before the check below fails.
        for (int frame = 0; frame < 600 && b.GetVhsRewind().IsPlaying(); ++frame) RunSeconds(1.0f / 60.0f);
        EXPECT_FALSE(b.GetVhsRewind().IsPlaying());
    }
};

TEST_F(BattleLosing, TheCheckpointIsTheLastFifthWaveAndTheFirstWaveOnlyRetries) {
    struct Case {
        int waveIndex;
        bool checkpointButton;
        const char* checkpointText;
        int fallsBackTo;  // one-based wave after taking the checkpoint
    };
    // Indices are zero-based and waves one-based. Index 8 is wave 9, which falls back to wave 5,
    // while index 9 is wave 10, a checkpoint itself, and so returns to its own start. Index 3 is
    // wave 4, below the first fifth wave, and goes back to wave 1.
    const Case cases[] = {
        {0, false, "Wave 1", 1}, {1, true, "Wave 1", 1}, {3, true, "Wave 1", 1},
        {4, true, "Wave 5", 5},  {8, true, "Wave 5", 5}, {9, true, "Wave 10", 10},
    };
    Battle& b = BattleWithATower();
    // The checkpoints' reward popups (seen before) would otherwise hold the battle after a fall-back.
    for (int wave : {5, 10}) UIManager::Get().NotifyRewardPopupConfirmation(WorldSetup::WorldIndex(), wave);
    // All cases share one battle, so each must leave no enemy, no reached goal and no running
    // rewind behind for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE("wave index " + std::to_string(c.waveIndex));
        ASSERT_TRUE(LoseAt(b, c.waveIndex));
        const LoseState& lose = b.GetLoseState();
        EXPECT_EQ(lose.loseTextTitle, "WAVE " + std::to_string(c.waveIndex + 1));
        EXPECT_EQ(lose.showCheckpointButton, c.checkpointButton);
        EXPECT_EQ(lose.showFirstWaveRetry, c.waveIndex == 0);
        if (c.checkpointButton) {
            EXPECT_EQ(lose.checkpointText, c.checkpointText);
            b.UIEvent_LoseCheckpoint();
            EXPECT_EQ(b.GetCurrentWave(), c.fallsBackTo);
        } else {
            b.UIEvent_LoseRetry();  // free at the first wave
            EXPECT_FALSE(b.GetTryAgainState().visible);
            EXPECT_EQ(b.GetCurrentWave(), 1);
        }
        // Checked before the rewind is waited for: the choice itself must clear the field, or the
        // same enemy could lose the wave again.
        EXPECT_FALSE(b.GetEnemiesController()->HasEnemyReachedGoal());
        EXPECT_EQ(b.GetEnemiesController()->GetEnemiesCount(), 0);
        WaitForRewind(b);
    }
}

TEST_F(BattleLosing, EachPaidRetryOfAWaveCostsTwentyFiveMore) {
    Battle& b = BattleWithATower();
    SetHard(100);
    // Index 3 is wave 4. A loss at the first wave would be retried free and never show a price.
    ASSERT_TRUE(LoseAt(b, 3));
    b.UIEvent_LoseRetry();
    ASSERT_TRUE(b.GetTryAgainState().visible);
    EXPECT_EQ(b.GetTryAgainState().cost, 25u);
    b.UIEvent_TryAgainClose();  // back to the lose panel and its choices
    EXPECT_TRUE(b.GetLoseState().visible);
    // Closing the panel neither charged nor raised the price, so this retry still costs 25 and
    // leaves 75 of the 100.
    b.UIEvent_LoseRetry();
    b.UIEvent_TryAgainHard();
    EXPECT_EQ(Resources::Get().Hard, 75u);
    EXPECT_EQ(b.GetCurrentWave(), 4);
    WaitForRewind(b);

    // Spawned directly rather than through LoseAt, which would set the wave again. This second
    // loss thus falls on the same wave 4 whose first retry is already paid, and the price goes
    // from 25 to 50.
    b.GetEnemiesController()->SpawnEnemy(EnemyType::Speedy, 1, 1e6f, false, true);
    for (int frame = 0; frame < 60 * 120 && !b.GetLoseState().visible; ++frame) RunSeconds(1.0f / 60.0f);
    ASSERT_TRUE(b.GetLoseState().visible);
    b.UIEvent_LoseRetry();
    EXPECT_EQ(b.GetTryAgainState().cost, 50u);

    // One cookie short of the price of 50, the closest balance that must still be refused.
    SetHard(49);
    b.UIEvent_TryAgainHard();  // not enough: nothing happens
    EXPECT_TRUE(b.GetTryAgainState().visible);
    EXPECT_EQ(Resources::Get().Hard, 49u);
}

TEST_F(BattleLosing, AnAdvertRetryEvenSkippedSuperchargesEveryTower) {
    Battle& b = BattleWithATower();
    ASSERT_TRUE(LoseAt(b, 2));
    b.UIEvent_LoseRetry();
    b.UIEvent_TryAgainAd();
    // Far enough for the advert to be on screen, yet well inside its one second, so Skip ends it
    // early rather than finding it finished.
    RunSeconds(0.1f);
    EXPECT_TRUE(RewardedAds::Get().Skip());
    RunSeconds(0.2f);
    WaitForRewind(b);
    RunSeconds(3.0f);  // the supercharge starts 2.5 s later
    EXPECT_TRUE(Spot(0).GetTower()->IsSupercharged());
    // Neither the advert nor the panels may leave the battle paused once play is back.
    EXPECT_FALSE(b.IsPaused);
}

TEST_F(BattleLosing, ProtectionChargesAreBoughtUpToFiveAndSaved) {
    Battle& b = BattleWithATower();
    GameObject* shield = SceneManager::Get().ActiveScene()->Find("ProtectRecipe");
    ASSERT_NE(shield, nullptr);
    EXPECT_FALSE(shield->ActiveSelf()) << "no charge, no shield";
    SetHard(100);
    // Two attempts more than the limit: the sixth and seventh must change neither the charges nor
    // the cookies, so exactly five are paid for.
    for (int i = 0; i < 7; ++i) b.BuyRecipeProtection();
    EXPECT_EQ(b.GetRecipeProtection(), 5);
    EXPECT_EQ(Resources::Get().Hard, 100u - 5 * Battle::protectRegularCost);
    EXPECT_FALSE(b.CanBuyRecipeProtection());
    // Read straight from the data folder with no wave change in between, so the purchase itself
    // must have saved the charges.
    EXPECT_NE(data_.Read("world_0_force_field").find("\"forceFieldMode\": 5"), std::string::npos);

    // An ordinary enemy at the recipe spends a charge instead of losing the wave.
    b.GetEnemiesController()->SpawnEnemy(EnemyType::Speedy, 1, 1e6f, false, true);
    EXPECT_TRUE(shield->ActiveSelf());
    // Stops on the frame that spends the charge, because the flash checks below are timed from
    // that moment.
    for (int frame = 0; frame < 60 * 60 && b.GetRecipeProtection() == 5; ++frame) RunSeconds(1.0f / 60.0f);
    EXPECT_EQ(b.GetRecipeProtection(), 4);
    EXPECT_FALSE(b.GetLoseState().visible);
    // The absorbed enemy flashes the edge red for 0.15 s and shakes the camera.
    auto* flash = SceneManager::Get().ActiveScene()->FindComponent<ScreenEdgeFlash>(true);
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->IsFlashing());
    RunSeconds(0.05f);
    EXPECT_GT(Camera::Main().ShakeOffset().Length(), 0.0f);
    // Together with the 0.05 s above this makes 0.17 s, just past the flash's 0.15 s.
    RunSeconds(0.12f);
    EXPECT_FALSE(flash->IsFlashing());

    b.SetRecipeProtection(1);
    EXPECT_TRUE(shield->ActiveSelf());
    b.SetRecipeProtection(0);
    EXPECT_FALSE(shield->ActiveSelf()) << "the shield goes with the last charge";
    // Three charges are set with the shield off, then the scene is built anew, so the shield found
    // next belongs to the new scene and can only follow the saved count.
    b.SetRecipeProtection(3);
    LoadBattle();
    EXPECT_TRUE(SceneManager::Get().ActiveScene()->Find("ProtectRecipe")->ActiveSelf()) << "and is back with saved charges";
}

}  // namespace
}  // namespace ok::test
