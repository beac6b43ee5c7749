// The lose panel's players-beaten number counts up to its target and lands on it exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/BeatPlayersCounter.h"

namespace ok::test {
namespace {

struct CountCase {
    const char* name;
    int target;
    float frameTime;
    int framesToTarget;
};

class BeatPlayersCounterTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(BeatPlayersCounterTest, ReachesTheTargetExactlyInTheExpectedFrames) {
    const CountCase& c = GetParam();
    BeatPlayersCounter counter;
    counter.Start(c.target);
    int frames = 0, reached = 0, last = counter.currentNumber;
    while (!counter.Done() && frames < 10'000) {
        reached += counter.Update(c.frameTime) ? 1 : 0;
        EXPECT_GT(counter.currentNumber, last) << "it moves every frame";
        EXPECT_LE(counter.currentNumber, c.target);
        last = counter.currentNumber;
        ++frames;
    }
    EXPECT_EQ(counter.currentNumber, c.target);
    EXPECT_EQ(frames, c.framesToTarget);
    EXPECT_EQ(reached, 1) << "the punch plays once";
    EXPECT_FALSE(counter.Update(c.frameTime));
}

INSTANTIATE_TEST_SUITE_P(
    Paces, BeatPlayersCounterTest,
    ::testing::Values(
        // 1.25 x 1/60 x 99 = 2.06 a frame: two a frame, the last step trimmed to the target.
        CountCase{"NinetyNineAtSixtyFps", 99, 1.0f / 60.0f, 50},
        // At the lowest target the pace is under one a frame: one a frame.
        CountCase{"TwentyAtSixtyFps", 20, 1.0f / 60.0f, 20},
        CountCase{"ThirtyFpsCountsFaster", 99, 1.0f / 30.0f, 25},
        // A stalled frame (a hitch of a second) lands on the target, not beyond it.
        CountCase{"LongHitch", 73, 1.0f, 1},
        CountCase{"ZeroFrameTimeStillMoves", 20, 0.0f, 20},
        CountCase{"NaNFrameTimeStillMoves", 20, std::numeric_limits<float>::quiet_NaN(), 20}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST(BeatPlayersCounter, StartsOverForEveryLoss) {
    BeatPlayersCounter counter;
    counter.Start(40);
    for (int i = 0; i < 100; ++i) counter.Update(1.0f / 60.0f);
    ASSERT_TRUE(counter.Done());
    counter.Start(25);
    EXPECT_EQ(counter.currentNumber, 0);
    EXPECT_FALSE(counter.Done());
}

}  // namespace
}  // namespace ok::test
