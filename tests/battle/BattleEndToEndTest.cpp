// A whole headless battle over the shipped balance: a tower is bought, the first wave runs for
// its duration at 60 Hz, kills pay exactly their rewards and the pools take everything back.
#include <cstdint>
#include <cstdio>

#include "battle/Battle.h"
#include "battle/BattleFixture.h"
#include "bullets/BulletsController.h"
#include "enemies/EnemySpawner.h"
#include "engine/ObjectPool.h"
#include "economy/Resources.h"
#include "enemies/EnemiesController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyProps.h"
#include "towers/TowerProps.h"
#include "towers/TowerSpot.h"
#include "towers/TowersController.h"
#include "waves/Waves.h"

namespace ok::test {
namespace {

class BattleEndToEnd : public BattleFixture {};

TEST_F(BattleEndToEnd, FirstWaveIsPlayedAndEveryKillPaysItsReward) {
    Battle& b = LoadBattle();
    const uint64_t start = Resources::Get().Soft;
    ASSERT_GE(start, TowerProps::Price(TowerType::CookieJar));

    // Rewards of the kills as the balance states them: no cards, no cupcakes, no event.
    uint64_t expected = 0;
    int kills = 0;
    // Adds up each reward from the enemy's own kind and level when it dies, independently of the
    // balance in Resources, so the two sums can be compared at the end.
    b.GetEnemiesController()->OnEnemyKilled.Add([&](Enemy* enemy, Tower*) {
        expected += EnemyProps::Reward(enemy->GetEnemyType(), enemy->Level);
        ++kills;
    });

    ASSERT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
    const uint64_t afterBuy = Resources::Get().Soft;
    EXPECT_EQ(afterBuy, start - TowerProps::Price(TowerType::CookieJar));

    const float duration = b.GetWaves()->GetWaveDuration();
    ASSERT_GT(duration, 0.0f);
    // Wave time runs at normalSpeedConstant times real time, while RunSeconds takes real seconds,
    // hence the division: at 1.25, a 50-second wave is over in 40. The extra 20 seconds leave room
    // for the last enemies and the wave change.
    RunSeconds(duration / Battle::normalSpeedConstant + 20.0f);

    EXPECT_GT(kills, 0);
    std::printf("first wave: %d kills paying %llu cookies\n", kills, static_cast<unsigned long long>(expected));
    // Exact equality holds only while kills are the sole source or drain of soft cookies during
    // the run.
    EXPECT_EQ(Resources::Get().Soft, afterBuy + expected);
    EXPECT_GE(b.GetCurrentWave(), 2) << "the first wave should have been cleared";
    EXPECT_GT(b.GameDuration, 0.0f);

    // Between waves every enemy is back in its pool.
    if (b.GetEnemiesController()->GetEnemiesCount() == 0) {
        // Enemies still on the path would rightly be active, so the pools are checked only when
        // the count is zero. A kind without a pool is passed over.
        for (int i = 0; i < kEnemyTypeCount; ++i) {
            const auto* pool = b.GetEnemySpawner()->Pool(static_cast<EnemyType>(i));
            if (pool != nullptr) {
                EXPECT_EQ(pool->CountActive(), 0u) << "enemy kind " << i;
            }
        }
    }
}

TEST_F(BattleEndToEnd, NothingStirsUntilTheFirstTowerStands) {
    Battle& b = LoadBattle();
    RunSeconds(30.0f);
    EXPECT_EQ(b.GameDuration, 0.0f);
    EXPECT_EQ(b.GetEnemiesController()->GetEnemiesCount(), 0);
    EXPECT_EQ(b.GetWaves()->CurrentWave()->Time(), 0.0f);
}

TEST_F(BattleEndToEnd, GameSpeedIsOneAndAQuarterOrTwoAndAHalf) {
    Battle& b = LoadBattle();
    ASSERT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
    RunSeconds(1.0f);
    // One real second moves the wave clock by 1.25 but GameDuration by 1: the speed scales the
    // waves, not the played time.
    EXPECT_NEAR(b.GetWaves()->CurrentWave()->Time(), 1.25f, 1e-3f);
    EXPECT_NEAR(b.GameDuration, 1.0f, 1e-3f);

    b.SetFastForwardMode(true);
    RunSeconds(1.0f);
    // The clock carries on from the first second: 1.25 at normal speed plus 2.5 in fast forward
    // makes 3.75.
    EXPECT_NEAR(b.GetWaves()->CurrentWave()->Time(), 1.25f + 2.5f, 1e-3f);
    EXPECT_NEAR(b.GameDuration, 2.0f, 1e-3f);
}

TEST_F(BattleEndToEnd, APausingPopupOrThePauseFlagHoldsTheSimulation) {
    Battle& b = LoadBattle();
    ASSERT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
    b.SetUIShouldPauseGame(true);
    RunSeconds(2.0f);
    EXPECT_EQ(b.GameDuration, 0.0f);
    // Each hold is released before the other is set, so either one alone must stop the clock.
    b.SetUIShouldPauseGame(false);
    b.IsPaused = true;
    RunSeconds(2.0f);
    EXPECT_EQ(b.GameDuration, 0.0f);
    b.IsPaused = false;
    RunSeconds(0.5f);
    // The four seconds held are not caught up; only the half second after the release counts.
    EXPECT_NEAR(b.GameDuration, 0.5f, 1e-3f);
}

TEST_F(BattleEndToEnd, BuyingNeedsThePriceAndAFreeOpenSpot) {
    Battle& b = LoadBattle();
    const uint64_t price = TowerProps::Price(TowerType::CookieJar);

    Resources::Get().SetSoft(price - 1);
    EXPECT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::NotEnoughCoins);
    EXPECT_EQ(b.GetTowersController()->GetNumTowersPlaced(), 0);

    Resources::Get().SetSoft(price);
    EXPECT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::Built);
    EXPECT_EQ(Resources::Get().Soft, 0u);

    // The price is put back so that money cannot be the reason for the refusal. Only the occupied
    // spot is left, and refusing must cost nothing.
    Resources::Get().SetSoft(price);
    EXPECT_EQ(b.BuyTower(Spot(0), TowerType::CookieJar), Battle::BuyResult::SpotUnavailable);
    EXPECT_EQ(Resources::Get().Soft, price);
}

}  // namespace
}  // namespace ok::test
