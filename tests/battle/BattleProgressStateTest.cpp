// The running battle survives a restart as of its last wave change; a damaged saved battle loads
// with its bad entries skipped or clamped.
#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "economy/Resources.h"
#include "platform/Log.h"
#include "towers/Tower.h"
#include "towers/TowerSpot.h"
#include "towers/TowersController.h"
#include "waves/Waves.h"

namespace ok::test {
namespace {

class BattleProgressState : public BattleFixture {
protected:
    // Quits and starts the app again over the same data folder.
    Battle& Restart() {
        ResetGameStatics();
        return LoadBattle();
    }
};

TEST_F(BattleProgressState, AFreshWorldStartsAtWaveOneWithTheStartingCookiesOrMore) {
    data_.Write("world_0_soft", R"({"version":1,"soft":40})");
    Battle& b = LoadBattle();
    EXPECT_EQ(b.GetCurrentWave(), 1);
    EXPECT_EQ(Resources::Get().Soft, Resources::StartingSoft);

    data_.Write("world_0_soft", R"({"version":1,"soft":5000})");
    Restart();
    EXPECT_EQ(Resources::Get().Soft, 5000u);
}

TEST_F(BattleProgressState, TowersStandAsOfTheLastWaveChange) {
    Battle& b = LoadBattle();
    Resources::Get().SetSoft(10'000);
    ASSERT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
    Tower* saved = Spot(0).GetTower();
    saved->Level = 7;
    saved->KillCount = 12;
    saved->TargetMode = TowerTargetMode::Strong;
    saved->ChargeTime = 30.0f;
    b.NextWave();  // a save moment
    ASSERT_EQ(b.BuyTower(Spot(1), TowerType::CookieJar), Battle::BuyResult::Built);  // never saved

    Battle& again = Restart();
    EXPECT_EQ(again.GetCurrentWave(), 2);
    ASSERT_NE(Spot(0).GetTower(), nullptr);
    const Tower& restored = *Spot(0).GetTower();
    EXPECT_EQ(restored.TowerType, TowerType::CookieJar);
    EXPECT_EQ(restored.Level, 7);
    EXPECT_EQ(restored.KillCount, 12);
    EXPECT_EQ(restored.TargetMode, TowerTargetMode::Strong);
    EXPECT_FLOAT_EQ(restored.ChargeTime, 30.0f);
    EXPECT_EQ(Spot(1).GetTower(), nullptr);
    EXPECT_EQ(again.GetTowersController()->GetNumTowersPlaced(), 1);
}

TEST_F(BattleProgressState, BadSavedEntriesAreSkippedOrClampedWithAWarning) {
    // Spot 0 twice, a retired kind, an unknown kind, a spot that does not exist, an impossible
    // level and target mode, and a negative wave.
    data_.Write("world_0_game_progress", R"({"version":3,"wave":-5,"highestWave":0,"gameDuration":12.5,
      "towers":[
        {"type":0,"level":3,"spot_id":0,"kills":1,"target_mode":1,"total_cost":50,"charge_time":0},
        {"type":4,"level":2,"spot_id":0,"kills":0,"target_mode":1,"total_cost":50,"charge_time":0},
        {"type":6,"level":1,"spot_id":1,"kills":0,"target_mode":1,"total_cost":0,"charge_time":0},
        {"type":99,"level":1,"spot_id":2,"kills":0,"target_mode":1,"total_cost":0,"charge_time":0},
        {"type":0,"level":1,"spot_id":500,"kills":0,"target_mode":1,"total_cost":0,"charge_time":0},
        {"type":0,"level":-4,"spot_id":3,"kills":-2,"target_mode":9,"total_cost":0,"charge_time":-1}
      ]})");
    LogCapture log;
    Battle& b = LoadBattle();

    EXPECT_EQ(b.GetCurrentWave(), 1);
    EXPECT_FLOAT_EQ(b.GameDuration, 12.5f);
    ASSERT_NE(Spot(0).GetTower(), nullptr);
    EXPECT_EQ(Spot(0).GetTower()->Level, 3);
    EXPECT_EQ(Spot(1).GetTower(), nullptr);
    EXPECT_EQ(Spot(2).GetTower(), nullptr);
    ASSERT_NE(Spot(3).GetTower(), nullptr);
    EXPECT_EQ(Spot(3).GetTower()->Level, 1);
    EXPECT_EQ(Spot(3).GetTower()->KillCount, 0);
    EXPECT_EQ(Spot(3).GetTower()->TargetMode, TowerTargetMode::First);
    EXPECT_EQ(Spot(3).GetTower()->ChargeTime, 0.0f);
    EXPECT_EQ(b.GetTowersController()->GetNumTowersPlaced(), 2);
    EXPECT_GE(log.Count(LogLevel::Warning), 4);
}

}  // namespace
}  // namespace ok::test
