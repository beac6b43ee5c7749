/*
 * Covers the time sources behind the game's clock: a manual one that moves on request, the
 * device's own, and the process-wide clock that can switch between them. Times are UTC
 * microseconds with a separate zone offset.
 */
#include "platform/LocalClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "platform/LocalTimeProvider.h"
#include "platform/ManualLocalTimeProvider.h"

namespace ok {
namespace {

TEST(ManualLocalTimeProviderTest, MovesOnlyWhenToldIncludingBackwards) {
    ManualLocalTimeProvider clock(1'600'000'000, 3600);
    EXPECT_EQ(clock.GetTime().UtcSeconds(), 1'600'000'000);
    EXPECT_EQ(clock.GetTime().utcOffsetSeconds, 3600);
    EXPECT_EQ(clock.UtcOffsetAt(0), 3600);
    clock.Advance(0.25);
    clock.Advance(0.25);
    // Two quarter seconds must add up to 500,000 microseconds; a clock that kept whole seconds
    // would lose both.
    EXPECT_EQ(clock.GetTime().utcMicroseconds, 1'600'000'000'500'000);
    clock.Advance(-3 * 3600.0);
    EXPECT_EQ(clock.GetTime().UtcSeconds(), 1'600'000'000 - 3 * 3600);
    // Not a number is ignored, since converting it to an integer has no defined result.
    clock.Advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(clock.GetTime().UtcSeconds(), 1'600'000'000 - 3 * 3600);
    clock.SetUtcSeconds(42);
    clock.SetUtcOffset(-18000);
    EXPECT_EQ(clock.GetTime().UtcSeconds(), 42);
    EXPECT_EQ(clock.GetTime().utcOffsetSeconds, -18000);
}

// Plain integer division rounds towards zero and would turn -1 microsecond into second 0; rounding
// down gives -1, and -1,000,001 gives -2.
TEST(LocalTimeTest, WholeSecondsRoundDownAlsoBefore1970) {
    EXPECT_EQ((LocalTime{1'999'999, 0}.UtcSeconds()), 1);
    EXPECT_EQ((LocalTime{-1, 0}.UtcSeconds()), -1);
    EXPECT_EQ((LocalTime{-1'000'000, 0}.UtcSeconds()), -1);
    EXPECT_EQ((LocalTime{-1'000'001, 0}.UtcSeconds()), -2);
}

TEST(LocalTimeProviderTest, ReadsTheSystemClockAndZone) {
    LocalTimeProvider device;
    // Readings on both sides bracket the provider's, so the check needs no tolerance for slow
    // runs.
    auto before = std::chrono::system_clock::now();
    LocalTime t = device.GetTime();
    auto after = std::chrono::system_clock::now();
    auto micros = [](auto tp) {
        return std::chrono::duration_cast<std::chrono::microseconds>(tp.time_since_epoch()).count();
    };
    EXPECT_GE(t.utcMicroseconds, micros(before));
    EXPECT_LE(t.utcMicroseconds, micros(after));
    std::time_t now = static_cast<std::time_t>(t.UtcSeconds());
    std::tm local{};
    ::localtime_r(&now, &local);
    EXPECT_EQ(t.utcOffsetSeconds, local.tm_gmtoff);
}

TEST(LocalClockTest, SwapsInAProviderAndRestoresTheDeviceClock) {
    auto manual = std::make_shared<ManualLocalTimeProvider>(1000);
    LocalClock::Set(manual);
    EXPECT_EQ(LocalClock::Now().UtcSeconds(), 1000);
    manual->Advance(86400);
    EXPECT_EQ(LocalClock::Now().UtcSeconds(), 1000 + 86400);
    // The clock is shared by the whole process, so it must be handed back or later tests would run
    // on the manual time.
    LocalClock::Set(nullptr);
    EXPECT_GT(LocalClock::Now().UtcSeconds(), 1'600'000'000);
}

}  // namespace
}  // namespace ok
