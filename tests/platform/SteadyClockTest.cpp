/*
 * Checks that the steady clock can be replaced by a manual one, that it refuses to go back, and
 * that it is independent of the local clock. Replacements are global, so a test that sets them
 * must put them back with nullptr.
 */
#include "platform/SteadyClock.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/LocalClock.h"
#include "platform/ManualLocalTimeProvider.h"
#include "platform/ManualSteadyClock.h"

namespace ok {
namespace {

TEST(SteadyClockTest, AManualClockOnlyEverRunsForward) {
    ManualSteadyClock clock;
    clock.Advance(1.5);
    clock.Advance(-3600.0);
    clock.Advance(std::numeric_limits<double>::quiet_NaN());
    clock.Advance(std::numeric_limits<double>::infinity());
    clock.Advance(1e300);
    // Only the first step counts: 1.5 s is 1,500,000 microseconds. Negative, NaN, infinite and
    // unrepresentably large steps leave the time unchanged.
    EXPECT_EQ(clock.Microseconds(), 1'500'000);
}

TEST(SteadyClockTest, IsSwappedLikeTheDeviceClockAndIgnoresIt) {
    const double machineBefore = SteadyClock::Seconds();
    auto manual = std::make_shared<ManualSteadyClock>();
    auto device = std::make_shared<ManualLocalTimeProvider>();
    SteadyClock::Set(manual);
    LocalClock::Set(device);
    manual->Advance(6 * 3600.0);
    device->Advance(-2 * 86'400.0);  // the player winds the phone's clock back
    EXPECT_DOUBLE_EQ(SteadyClock::Seconds(), 6 * 3600.0);
    SteadyClock::Set(nullptr);
    LocalClock::Set(nullptr);
    EXPECT_GE(SteadyClock::Seconds(), machineBefore) << "the machine's steady clock is back";
}

}  // namespace
}  // namespace ok
