// The simulator's daily player goes round the daily loops at each session's start and takes the
// login calendar's rewards, one a day (four on a cycle's last day), with a tally of what each loop
// paid; the one who never opens the panels takes none.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <cstdint>
#include <string>

#include "scripts/GameProcess.h"

namespace ok::test {
namespace {

nlohmann::json Summary(const std::string& daily) {
    const GameResult run = RunCommand(std::string(OK_OVENKEEP_EXE) + " sim --json --waves 200 --sessions 5,1440 --max-hours 200 --daily " +
                                      daily + " 2>/dev/null");
    EXPECT_EQ(run.status, 0) << run.output;
    return nlohmann::json::parse(run.output)["summary"];
}

TEST(SimDailyLoops, ADailyPlayerTakesEachDaysLoginRewardAndTheOtherNone) {
    const nlohmann::json daily = Summary("yes");
    // Every session goes round the loops; the run may end on a return, before its round.
    const nlohmann::json& login = daily["daily_loops"]["login_streak"];
    const int sessions = login["sessions"].get<int>();
    ASSERT_GE(sessions, 7) << daily.dump();
    EXPECT_GE(sessions, daily["away"]["returns"].get<int>()) << daily.dump();
    for (const char* loop : {"challenges", "shop"}) EXPECT_EQ(daily["daily_loops"][loop]["sessions"], sessions) << loop;
    // Days 1-6 one each, day 7 four, then one a day again.
    EXPECT_EQ(login["claims"].get<int>(), sessions + 3) << daily.dump();
    // What the loops paid is part of what the run earned.
    EXPECT_GT(daily["daily_loops"]["rainbow_cookies"].get<std::uint64_t>(), 0u) << daily.dump();
    EXPECT_LE(daily["daily_loops"]["rainbow_cookies"].get<std::uint64_t>(), daily["rainbow_cookies_earned"].get<std::uint64_t>());
    EXPECT_GE(daily["daily_loops"]["shop"]["chests"].get<int>(), daily["daily_loops"]["shop"]["free_boxes"].get<int>()) << daily.dump();
    const nlohmann::json never = Summary("no");
    for (const char* loop : {"login_streak", "challenges", "shop"}) {
        EXPECT_EQ(never["daily_loops"][loop]["sessions"], 0) << loop;
        EXPECT_EQ(never["daily_loops"][loop]["claims"], 0) << loop;
    }
    EXPECT_EQ(never["daily_loops"]["rainbow_cookies"], 0);
    EXPECT_NE(RunCommand(std::string(OK_OVENKEEP_EXE) + " sim --daily sometimes 2>&1").status, 0);
}

}  // namespace
}  // namespace ok::test
