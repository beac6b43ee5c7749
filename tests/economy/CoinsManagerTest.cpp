// Moving money through the counters: balances change at once, the shown counters follow the
// coins, and nothing earned is lost when the animation is cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EconomyWorld.h"

namespace ok {
namespace {

class CoinsManagerTest : public testing::Test {
protected:
    void SetUp() override {
        // Eight coins per pool, and a shortest flight equal to the longest, so each flight lasts
        // half a second. The exact coin counts and times in the tests rest on these values. They
        // are set before Start calls Init.
        coins.maxCoins = 8;
        coins.minAnimDuration = 0.5f;
        coins.maxAnimDuration = 0.5f;
        // Records the slot names in order of arrival. Each is copied into a string because a
        // string_view does not own its characters.
        coins.SetSoundPlayer([this](std::string_view slot) { sounds.emplace_back(slot); });
    }
    // The balances must be set before Init, because Init takes the counters' starting values from
    // them and a later SetSoft does not move the counters.
    void Start(uint64_t soft, uint64_t hard) {
        Resources::Get().SetSoft(soft);
        Resources::Get().SetHard(hard);
        coins.Init();
    }
    // Enough frames for every coin to land and every counter to finish rolling.
    void Settle() {
        // 120 frames of 1/60 s make two seconds: half a second of flight, and the rest for the
        // counters to roll up.
        for (int i = 0; i < 120; ++i) coins.Update(1.0f / 60.0f);
    }
    int Count(std::string_view slot) const {
        int n = 0;
        for (const auto& s : sounds) n += s == slot ? 1 : 0;
        return n;
    }

    test::EconomyWorld world;
    CoinsManager& coins = CoinsManager::Get();
    std::vector<std::string> sounds;
};

TEST_F(CoinsManagerTest, InitStartsCountersAtTheBalancesOnce) {
    Start(1234, 100000);
    EXPECT_EQ(coins.SoftCoins(), 1234u);
    EXPECT_EQ(coins.SoftText(), "1,234");
    EXPECT_EQ(coins.HardText(), "100.0K");
    EXPECT_EQ(coins.SoftCoinPool().IdleCount(), 8u);

    // Moves the balance alone. A counter still at 1,234 afterwards shows that the second Init did
    // not read the balance again.
    Resources::Get().SetSoft(5);
    coins.Init();  // a second call changes nothing
    EXPECT_EQ(coins.SoftCoins(), 1234u);
}

TEST_F(CoinsManagerTest, CeilingLimitsFlyingCoinsAndTheRestArrivesAtOnce) {
    Start(100, 0);
    // Amount 5 with a ceiling of 2: two coins fly with one unit each and the other three go to the
    // counter's target at once, so Desired is 100 + 3 = 103 while the balance is already 105.
    coins.AddSoftCoinsWithCeiling({500, 500}, 5, 2, 0.625f, 1.0f);
    EXPECT_EQ(Resources::Get().Soft, 105u);
    EXPECT_EQ(coins.SoftCoinPool().FlyingCount(), 2u);
    EXPECT_EQ(coins.SoftCounter().Desired(), 103u);
    // Money still in flight cannot be spent from the shown counter yet.
    EXPECT_LT(coins.SoftCoins(), 105u);

    Settle();
    EXPECT_EQ(coins.SoftCoins(), 105u);
    EXPECT_EQ(coins.SoftText(), "105");
    EXPECT_EQ(Count("CoinSoundGame"), 2);
    EXPECT_EQ(coins.SoftCoinPool().FlyingCount(), 0u);
}

TEST_F(CoinsManagerTest, AnEmptyPoolShortensTheAnimationNotTheAmount) {
    Start(0, 0);
    // Twenty are asked for but the pool holds eight, so 20 − 8 = 12 are credited at once and the
    // eight in flight bring the rest.
    coins.AddSoftCoins({0, 0}, 20);
    EXPECT_EQ(coins.SoftCoinPool().FlyingCount(), 8u);
    EXPECT_EQ(coins.SoftCounter().Desired(), 12u);
    coins.AddHardCoins({0, 0}, 11);
    EXPECT_EQ(coins.HardCoinPool().FlyingCount(), 8u);
    Settle();
    EXPECT_EQ(coins.SoftCoins(), 20u);
    EXPECT_EQ(coins.HardCoins(), 11u);
    EXPECT_EQ(Count("PurchaseSound"), 1);
    EXPECT_EQ(Count("CoinSound"), 8);
}

TEST_F(CoinsManagerTest, CoinsStartInsideTheSpreadAndLandOnTheTarget) {
    Start(0, 0);
    coins.spread = 40.0f;
    coins.AddSoftCoins({300, 300}, 6, 1.0f, 2.0f);
    for (const FlyingCoin& coin : coins.SoftCoinSprites()) {
        // The list also holds the idle coins of the pool, two of eight here, whose start was not
        // set by this call.
        if (!coin.active) continue;
        EXPECT_LE(std::abs(coin.start.x - 300.0f), 40.0f);
        EXPECT_LE(std::abs(coin.start.y - 300.0f), 40.0f);
        EXPECT_FLOAT_EQ(coin.scale, 0.09f);
    }
    // Stops just short of the half-second flight. The next step passes it at 0.51 s, so all six
    // coins must land in that one update.
    coins.Update(0.49f);
    EXPECT_EQ(coins.SoftCoinPool().FlyingCount(), 6u);
    coins.Update(0.02f);
    EXPECT_EQ(coins.SoftCoinPool().FlyingCount(), 0u);
    EXPECT_GT(coins.SoftTextScale(), 1.0f);  // the counter punches as coins land
}

TEST_F(CoinsManagerTest, SpendingMoreThanTheBalanceLeavesZero) {
    Start(30, 20);
    coins.SubSoftCoins(50);
    coins.SubHardCoins(25);
    EXPECT_EQ(Resources::Get().Soft, 0u);
    EXPECT_EQ(Resources::Get().Hard, 0u);
    coins.Update(0.016f);
    EXPECT_EQ(coins.SoftCoins(), 0u);  // counting down is immediate
    EXPECT_EQ(coins.HardCoins(), 0u);
}

TEST_F(CoinsManagerTest, EveryHardChangeIsSavedSoftIsNot) {
    Start(10, 0);
    coins.AddHardCoinsWithoutAnimation(30);
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), 30u);
    // No Update runs before the check, so the 35 is saved while the coins are still in the air.
    coins.AddHardCoins({0, 0}, 5);
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), 35u);
    coins.SubHardCoins(15);
    EXPECT_EQ(PersistentDataManager::Get().LoadHard(), 20u);

    coins.AddSoftCoins({0, 0}, 10);
    coins.SubSoftCoins(3);
    // This is the document the soft balance of world 0 is loaded from. Its absence shows that
    // neither the gain nor the spending wrote it.
    EXPECT_FALSE(world.folder.Exists("world_0_soft"));
}

TEST_F(CoinsManagerTest, CupcakeFlyInTouchesNoCounter) {
    Start(7, 9);
    coins.AnimateCupcakesCollect({0, 0}, 20, 1.0f, 1.0f);
    EXPECT_EQ(coins.CupcakePool().FlyingCount(), 8u);
    Settle();
    EXPECT_EQ(coins.SoftCoins(), 7u);
    EXPECT_EQ(coins.HardCoins(), 9u);
    EXPECT_EQ(Resources::Get().Soft, 7u);
    EXPECT_EQ(Count("CoinSound"), 8);
}

TEST_F(CoinsManagerTest, FlyUpLabelRisesAndHides) {
    Start(0, 0);
    coins.PlusSoftAnimation({100, 100}, 123456);
    EXPECT_TRUE(coins.SoftLabel().Visible());
    EXPECT_EQ(coins.SoftLabel().Text(), "123.4K");
    EXPECT_FLOAT_EQ(coins.SoftLabel().Scale(), 0.5f);
    coins.Update(1.0f);
    EXPECT_FALSE(coins.SoftLabel().Visible());
    EXPECT_FLOAT_EQ(coins.SoftLabel().Position().y, 300.0f);
}

// --- The counter roll-up on its own ---

TEST(RollingCounter, RollsUpInAboutOneOverRateSeconds) {
    struct Case {
        uint64_t from, to;
    };
    // The small amounts test progress: 1 × 1.5 / 60 is 0.025, which would truncate to no movement
    // at all, yet each step must move the counter. For 100 to 1000 a step is 22.5; cut to 22 it
    // takes 41 frames to cover 900, which is why the limit is 41 and not 40.
    for (const Case c : {Case{0, 1}, Case{0, 7}, Case{100, 1000}, Case{5, 1000000000000ull}}) {
        RollingCounter counter;
        counter.Start(c.from);
        counter.Add(c.to - c.from);
        int frames = 0;
        // The frame limit ends the loop for a counter that creeps: one unit a frame towards
        // 1000000000000 would pass every check inside and practically never finish.
        while (counter.Current() != c.to && frames < 1000) {
            const uint64_t before = counter.Current();
            counter.Step(1.5f, 1.0f / 60.0f);
            ASSERT_GT(counter.Current(), before);
            ASSERT_LE(counter.Current(), c.to);
            ++frames;
        }
        SCOPED_TRACE(c.to);
        EXPECT_EQ(counter.Current(), c.to);
        // 1 / 1.5 s at 60 frames a second is 40 frames; tiny amounts finish sooner.
        EXPECT_LE(frames, 41);
    }
}

TEST(RollingCounter, AddDuringARollRestartsFromTheShownValue) {
    RollingCounter counter;
    counter.Start(0);
    counter.Add(100);
    counter.Step(1.5f, 0.1f);  // 15 of 100
    EXPECT_EQ(counter.Current(), 15u);
    // The shown 15 becomes the new starting point and the target becomes 200, so the next step is
    // a share of the remaining 185: 27.75, cut to 27. Measured from zero it would have been 30.
    counter.Add(100);
    EXPECT_EQ(counter.Initial(), 15u);
    counter.Step(1.5f, 0.1f);  // 0.15 × (200 − 15)
    EXPECT_EQ(counter.Current(), 15u + 27u);
    // The new value lies below the shown 42, so a step of zero time is enough to reach it and
    // returns true. The step after that has nothing left to move and returns false.
    counter.Set(3);
    EXPECT_TRUE(counter.Step(1.5f, 0.0f));
    EXPECT_EQ(counter.Current(), 3u);
    EXPECT_FALSE(counter.Step(1.5f, 0.1f));
}

}  // namespace
}  // namespace ok
