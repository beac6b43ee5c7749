// Checkpoint and boss banners, the highest wave and its analytics, skipping and prestige.
#include <fstream>
#include <string>

#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "economy/Resources.h"
#include "enemies/EnemiesController.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"
#include "ui/UIManager.h"
#include "waves/Waves.h"

namespace ok::test {
namespace {

// Jumps a loaded battle to a chosen wave and checks what the jump sets off. SetWave(n) counts wave
// n as reached and leaves wave n + 1 current, so the number passed in is one below the wave
// expected afterwards. The banner tests buy a tower first and then move time on with RunSeconds;
// the others read the results straight after the call.
class BattleWaveFlow : public BattleFixture {
protected:
    Battle& BattleWithATower() {
        Battle& b = LoadBattle();
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference cannot do.
        EXPECT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
        return b;
    }
    int AnalyticsLinesContaining(const std::string& needle) const {
        std::ifstream in(data_.File("analytics.jsonl"));
        int n = 0;
        // Counts lines, not occurrences, and a file that cannot be opened counts as 0.
        for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(BattleWaveFlow, EveryFifthWaveOpensWithTheCheckpointBannerAndNothingSpawnsMeanwhile) {
    Battle& b = BattleWithATower();
    RunSeconds(0.1f);
    EXPECT_FALSE(b.GetWaveBanner().IsShowing()) << "wave 1 starts at once";

    // Wave 5 also opens a spot; its reward popup, seen before, would hold the battle.
    UIManager::Get().NotifyRewardPopupConfirmation(WorldSetup::WorldIndex(), 5);
    // Leaves wave 4 current, so that NextWave below is what enters wave 5.
    b.SetWave(3);
    b.NextWave();  // to wave 5
    ASSERT_EQ(b.GetCurrentWave(), 5);
    EXPECT_TRUE(b.GetWaveBanner().IsShowing());
    EXPECT_EQ(b.GetWaveBanner().LabelNumber(), "Checkpoint");
    RunSeconds(2.0f);
    EXPECT_EQ(b.GetWaves()->CurrentWave()->Time(), 0.0f) << "the spawner waits for the banner";
    RunSeconds(1.0f);
    EXPECT_FALSE(b.GetWaveBanner().IsShowing());
    EXPECT_GT(b.GetWaves()->CurrentWave()->Time(), 0.0f);
}

TEST_F(BattleWaveFlow, ABossFreezesTheBattleForItsBanner) {
    Battle& b = BattleWithATower();
    b.SetWave(9);  // wave 10 brings the kitchen's boss
    bool sawBanner = false;
    // 7200 frames of 1/60 s. Stepping singly stops on the first frame that shows the banner, so
    // nearly all of its time is still ahead for the checks below.
    for (int frame = 0; frame < 60 * 120 && !sawBanner; ++frame) {
        RunSeconds(1.0f / 60.0f);
        sawBanner = b.GetWaveBanner().IsShowing() && b.GetWaveBanner().BossIncoming();
    }
    ASSERT_TRUE(sawBanner) << "no boss came in two minutes of wave 10";
    EXPECT_TRUE(b.IsPaused);
    const float frozenAt = b.GameDuration;
    RunSeconds(2.0f);
    EXPECT_EQ(b.GameDuration, frozenAt);
    // 2.6 s in all since the banner was seen: the pause must outlast the first 2.0 s and end
    // within the next 0.6 s.
    RunSeconds(0.6f);
    EXPECT_FALSE(b.IsPaused);
    EXPECT_FALSE(b.GetWaves()->IsBossIncoming());
}

TEST_F(BattleWaveFlow, TheHighestWaveOnlyGrowsAndIsReportedOnlyWhenItDoes) {
    Battle& b = LoadBattle();
    const int world = WorldSetup::WorldIndex();
    b.SetWave(12);
    b.SetWave(4);
    EXPECT_EQ(b.GetWorldManager()->GetHighestWaveIndex(world), 12);
    EXPECT_EQ(b.GetCurrentWave(), 5);
    EXPECT_EQ(AnalyticsLinesContaining("Wave_12"), 1);
    // Reaching 12 again equals the record without raising it, so no second line is written.
    b.SetWave(12);
    EXPECT_EQ(AnalyticsLinesContaining("Wave_12"), 1);
}

TEST_F(BattleWaveFlow, SkippingJumpsTenWavesForTenRainbowCookies) {
    Battle& b = LoadBattle();
    SetHard(25);
    b.SetWave(20);
    b.SetWave(3);
    // From wave 4 to 14, and from 25 rainbow cookies to 15.
    b.SkipWave();
    EXPECT_EQ(b.GetCurrentWave(), 14);
    EXPECT_EQ(Resources::Get().Hard, 15u);
    EXPECT_TRUE(b.IsPaused);
}

TEST_F(BattleWaveFlow, PrestigeNeedsWaveTwentyAndRestartsAtWaveOneWithCupcakes) {
    Battle& b = LoadBattle();
    const int world = WorldSetup::WorldIndex();
    b.SetWave(17);
    // Refused with 17 as the highest wave: the battle stays on wave 18 and no cupcakes are paid.
    b.PrestigeWarpToWave1();
    EXPECT_EQ(b.GetCurrentWave(), 18);
    EXPECT_EQ(b.GetWorldManager()->GetCupcakesCount(world), 0);

    b.SetWave(30);
    const int reward = b.GetWorldManager()->GetCupcakeReward(30);
    // With a reward of 0 the count below would match even if the warp paid nothing.
    ASSERT_GT(reward, 0);
    b.PrestigeWarpToWave1();
    EXPECT_EQ(b.GetCurrentWave(), 1);
    EXPECT_EQ(b.GetWorldManager()->GetCupcakesCount(world), reward);
    EXPECT_EQ(b.GetWorldManager()->GetHighestWaveIndex(world), 30);
}

}  // namespace
}  // namespace ok::test
