/*
 * Checks conversions between a LocalTime, which pairs a UTC instant in microseconds with an offset
 * in seconds, and 32-bit second timestamps, along with formatting, trimming, local midnights and
 * countdown texts. The fixture installs a manual clock as the shared LocalClock, and calls made
 * without a zone take their offset from it. The daylight saving test passes its own zone instead.
 */
#include "time/TimeUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <memory>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/ManualLocalTimeProvider.h"
#include "time/DaylightSavingClock.h"

namespace ok {
namespace {

using namespace std::chrono_literals;
constexpr std::int64_t kMicros = 1'000'000;

LocalTime At(std::int64_t utcSeconds, std::int32_t offset = 0) { return {utcSeconds * kMicros, offset}; }

using DaylightSavingZone = test::DaylightSavingClock;

class TimeUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { LocalClock::Set(device); }
    // LocalClock is shared by the whole process, so without this reset one test's provider would
    // stay installed for the next.
    void TearDown() override { LocalClock::Set(nullptr); }
    std::shared_ptr<ManualLocalTimeProvider> device = std::make_shared<ManualLocalTimeProvider>(1'600'000'000, 3600);
};

TEST_F(TimeUtilsTest, TimestampsTruncateTowardZeroAndSaturateShortOfThePrestigeSentinel) {
    struct Case {
        std::int64_t micros;
        std::int32_t expected;
    } cases[] = {
        {1'600'000'000 * kMicros + 999'999, 1'600'000'000},
        {-1'500'000, -1},  // toward zero, not down
        {0, 0},
        {2'147'483'646 * kMicros, 2'147'483'646},
        {2'147'483'647 * kMicros, TimeUtils::kLatestTimestamp},
        {4'000'000'000 * kMicros, TimeUtils::kLatestTimestamp},  // past 2038
        {std::numeric_limits<std::int64_t>::max(), TimeUtils::kLatestTimestamp},
        {-3'000'000'000 * kMicros, std::numeric_limits<std::int32_t>::min()},
        {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int32_t>::min()},
    };
    // The offset of 3600 must not leak into the result: the expected values count UTC seconds,
    // with no hour added.
    for (const Case& c : cases) EXPECT_EQ(TimeUtils::ToTimestamp({c.micros, 3600}), c.expected) << c.micros;
}

TEST_F(TimeUtilsTest, ATimestampComesBackInTheLocalZoneAndRoundTrips) {
    const LocalTime t = TimeUtils::ToLocalDateTime(1'600'000'000);
    EXPECT_EQ(t.UtcSeconds(), 1'600'000'000);
    EXPECT_EQ(t.utcOffsetSeconds, 3600);
    EXPECT_EQ(TimeUtils::ToGeneralString(t), "09/13/2020 13:26:40");
    for (std::int32_t x : {0, -5, 1'600'000'000, TimeUtils::kLatestTimestamp}) {
        EXPECT_EQ(TimeUtils::ToTimestamp(TimeUtils::ToLocalDateTime(x)), x);
    }
    // The offset is looked up at conversion time, so the same instant now reads an hour earlier
    // than above.
    device->SetUtcOffset(0);
    EXPECT_EQ(TimeUtils::ToGeneralString(TimeUtils::ToLocalDateTime(1'600'000'000)), "09/13/2020 12:26:40");
}

TEST_F(TimeUtilsTest, TheDevelopersFormIsSharedWithTheBalancePicker) {
    EXPECT_EQ(TimeUtils::TimestampToString(test::UtcOf(2021, 3, 5, 13, 7, 9)), "05 Mar 2021 02:07:09 PM");
    LogCapture log;
    // An instant too large for a date gives an empty string and one logged error. The capture has
    // to exist before this call to count it.
    EXPECT_EQ(TimeUtils::TimestampToString(std::numeric_limits<std::int64_t>::max()), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(TimeUtilsTest, TrimByADayGivesLocalMidnight) {
    // 13:07:09 UTC reads 14:07:09 at +1 hour. Cutting the local reading gives 00:00 on 5 March, or
    // 23:00 UTC on the 4th; cutting the UTC value would give 01:00 local.
    const LocalTime t = TimeUtils::Trim(At(test::UtcOf(2021, 3, 5, 13, 7, 9), 3600), 24h);
    EXPECT_EQ(TimeUtils::ToGeneralString(t), "03/05/2021 00:00:00");
    EXPECT_EQ(t.UtcSeconds(), test::UtcOf(2021, 3, 4, 23));
    EXPECT_EQ(TimeUtils::ToGeneralString(TimeUtils::Trim(At(test::UtcOf(2021, 3, 5, 13, 7, 9), 3600), 1h)),
              "03/05/2021 14:00:00");
}

TEST_F(TimeUtilsTest, MidnightAcrossADaylightSavingChangeKeepsItsOwnOffset) {
    const DaylightSavingZone zone;
    // Saturday evening before the clocks go forward: the next midnight is still +01:00, but the
    // midnight after the change (Monday) is +02:00, 23 hours of wall clock from Sunday's.
    const LocalTime saturday = TimeUtils::ToLocalDateTime(test::UtcOf(2021, 3, 27, 20), zone);
    const LocalTime sunday = TimeUtils::NextLocalMidnight(saturday, zone);
    EXPECT_EQ(sunday.UtcSeconds(), test::UtcOf(2021, 3, 27, 23));
    // The added minute starts the search inside Sunday instead of on its first instant. From 23:00
    // UTC on the 27th to 22:00 UTC on the 28th is 23 hours.
    const LocalTime monday = TimeUtils::NextLocalMidnight(TimeUtils::Add(sunday, 1min, zone), zone);
    EXPECT_EQ(monday.UtcSeconds(), test::UtcOf(2021, 3, 28, 22));
    EXPECT_EQ(monday.utcOffsetSeconds, 7200);
    EXPECT_EQ(TimeUtils::ToGeneralString(monday), "03/29/2021 00:00:00");
    // Trim of a summer afternoon to the day: midnight in summer time.
    EXPECT_EQ(TimeUtils::Trim(TimeUtils::ToLocalDateTime(test::UtcOf(2021, 7, 1, 12), zone), 24h, zone).UtcSeconds(),
              test::UtcOf(2021, 6, 30, 22));
    // The autumn day is 25 hours long.
    const LocalTime autumn = TimeUtils::ToLocalDateTime(test::UtcOf(2021, 10, 30, 22, 30), zone);  // 00:30 +02
    EXPECT_EQ(TimeUtils::NextLocalMidnight(autumn, zone).UtcSeconds(), test::UtcOf(2021, 10, 31, 23));
}

TEST_F(TimeUtilsTest, CountdownTextsAreUnpaddedAndNeverNegative) {
    struct Case {
        TimeSpan span;
        const char* shortText;
        const char* longText;
    } cases[] = {
        {24h + 2h + 3min + 4s, "1:2:3:4", "1d 2h 3m 4s"},
        {5h + 7min + 9s, "5:7:9", "0d 5h 7m 9s"},
        {3min + 9s, "3m 9s", "0d 0h 3m 9s"},
        {1min, "1m 0s", "0d 0h 1m 0s"},
        {59s + 999ms, "59s", "0d 0h 0m 59s"},
        {45s, "45s", "0d 0h 0m 45s"},
        {0s, "0s", "0d 0h 0m 0s"},
        {-5s, "0s", "0d 0h 0m 0s"},
        {24h * 400, "400:0:0:0", "400d 0h 0m 0s"},
    };
    // The short form depends on the largest unit present: colons from one hour up, with days added
    // from 24 hours, then minutes and seconds, then seconds alone. Fractions are cut, so 59.999 s
    // shows 59, and negative spans show zero.
    for (const Case& c : cases) {
        EXPECT_EQ(TimeUtils::GetTimeLeftText(c.span), c.shortText);
        EXPECT_EQ(TimeUtils::GetTimeLeftTextLongFormat(c.span), c.longText);
    }
}

}  // namespace
}  // namespace ok
