/*
 * Checks how timestamps become text in local time, and that moments outside the supported years
 * give empty text plus an error. A manual clock supplies the UTC offset, so results do not depend
 * on the machine's time zone.
 */
#include "config/ConfigTimeFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/LocalClock.h"
#include "platform/Log.h"
#include "platform/ManualLocalTimeProvider.h"

namespace ok {
namespace {

TEST(ConfigTimeFormatTest, TimestampsAreShownInLocalTimeOnATwelveHourClock) {
    auto clock = std::make_shared<ManualLocalTimeProvider>(0, 0);
    LocalClock::Set(clock);
    struct Case {
        std::int64_t timestamp;
        std::int32_t offset;
        const char* text;
    } cases[] = {
        {1'614'953'229, 0, "05 Mar 2021 02:07:09 PM"},
        {1'614'953'229, 3600, "05 Mar 2021 03:07:09 PM"},
        {1'614'953'229, -15 * 3600, "04 Mar 2021 11:07:09 PM"},
        {0, 0, "01 Jan 1970 12:00:00 AM"},
        {43'200, 0, "01 Jan 1970 12:00:00 PM"},
        {-1, 0, "31 Dec 1969 11:59:59 PM"},
        {951'782'400, 0, "29 Feb 2000 12:00:00 AM"},
        {4'102'444'799, 0, "31 Dec 2099 11:59:59 PM"},
        {253'402'300'799, 0, "31 Dec 9999 11:59:59 PM"},
    };
    for (const Case& c : cases) {
        // The offset is in seconds and is changed on the object LocalClock already holds. At -15
        // hours, 14:07:09 on 5 March becomes 23:07:09 on the 4th, so the date has to move too.
        clock->SetUtcOffset(c.offset);
        LogCapture log;
        EXPECT_EQ(ConfigTimeFormat::TimestampToString(c.timestamp), c.text) << c.timestamp << " at " << c.offset;
        EXPECT_TRUE(log.Lines().empty());
    }
    LocalClock::Set(nullptr);
}

TEST(ConfigTimeFormatTest, AMomentOutsideTheCalendarIsLoggedAndShownAsNothing) {
    LocalClock::Set(std::make_shared<ManualLocalTimeProvider>(0, 0));
    // The first value is one second past the end of year 9999 and the last is one second before
    // year 1. The type's two limits check that extreme values are not wrapped into a date.
    for (std::int64_t t : {std::int64_t{253'402'300'800}, std::numeric_limits<std::int64_t>::max(),
                           std::numeric_limits<std::int64_t>::min(), std::int64_t{-62'135'596'801}}) {
        LogCapture log;
        EXPECT_EQ(ConfigTimeFormat::TimestampToString(t), "") << t;
        EXPECT_TRUE(log.Has(LogLevel::Error, "TimestampToString: " + std::to_string(t) + " is outside the calendar."));
    }
    LocalClock::Set(nullptr);
}

}  // namespace
}  // namespace ok
