// Every command of the game program answers --help with its options on stdout and status 0,
// and a wrong option with the same options on stderr and status 2.
#include <gtest/gtest.h>

#include <string>

#include "GameProcess.h"

namespace ok::test {
namespace {

TEST(Help, EveryCommandAnswersHelpWithItsOptions) {
    const struct {
        const char* arguments;
        const char* streams;  // which stream the text is read from
        int status;
        const char* shows;
    } cases[] = {
        {"--help", "2>/dev/null", 0, "--script FILE"},
        {"--help", "2>/dev/null", 0, "ovenkeep sim --help"},
        {"-h", "2>/dev/null", 0, "--replay FILE"},
        {"sim --help", "2>/dev/null", 0, "--strategy NAME"},
        {"sim --world 2 --help", "2>/dev/null", 0, "--max-hours H"},
        {"--headless sim -h", "2>/dev/null", 0, "--data-dir DIR"},
        {"--fly", "2>&1 >/dev/null", 2, "unknown option \"--fly\""},
        {"sim --fly", "2>&1 >/dev/null", 2, "--strategy NAME"},
        {"dance", "2>&1 >/dev/null", 2, "unknown command \"dance\""},
    };
    for (const auto& c : cases) {
        const GameResult r = RunCommand(std::string(OK_OVENKEEP_EXE) + " " + c.arguments + " " + c.streams);
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.output;
        EXPECT_NE(r.output.find(c.shows), std::string::npos) << c.arguments << "\n" << r.output;
    }
}

}  // namespace
}  // namespace ok::test
