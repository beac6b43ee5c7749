// The simulator's daily player takes the login calendar's rewards at each session's start, one
// a day (four on a cycle's last day); the one who never opens the panels takes none.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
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
    const int sessions = daily["away"]["returns"].get<int>() + 1;
    ASSERT_GE(sessions, 7) << daily.dump();
    // Days 1-6 one each, day 7 four, then one a day again.
    EXPECT_EQ(daily["login_rewards"].get<int>(), sessions + 3) << daily.dump();
    EXPECT_EQ(Summary("no")["login_rewards"], 0);
    EXPECT_NE(RunCommand(std::string(OK_OVENKEEP_EXE) + " sim --daily sometimes 2>&1").status, 0);
}

}  // namespace
}  // namespace ok::test
