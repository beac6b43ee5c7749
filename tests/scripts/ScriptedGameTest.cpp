// Runs every scenario under tests/scripts/scenarios through the real game program, headless,
// and checks that it ends cleanly; bad scripts stop with status 2 naming their line.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDataFolder.h"

namespace ok::test {
namespace {

namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string output;
};

Result RunGame(const fs::path& script, const fs::path& dataDir) {
    const std::string command = std::string(OK_OVENKEEP_EXE) + " --headless --seed 7 --script '" + script.string() +
                                "' --data-dir '" + dataDir.string() + "' 2>&1";
    Result r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) r.output += buffer;
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(ScriptedGame, EveryScenarioPlaysToItsEnd) {
    const fs::path folder = fs::path(OK_TESTS_DIR) / "scripts" / "scenarios";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".okscript") continue;
        ++count;
        TempDataFolder data;
        const Result r = RunGame(entry.path(), data.Path());
        EXPECT_EQ(r.status, 0) << entry.path().filename() << "\n" << r.output;
    }
    EXPECT_GT(count, 0);
}

TEST(ScriptedGame, BadLinesAndFailedExpectationsStopTheScript) {
    TempDataFolder data;
    const struct {
        const char* script;
        int status;
        const char* message;
    } cases[] = {
        {"seconds 1\nfly 3\n", 2, "line 2: unknown command \"fly\""},
        {"frames -4\n", 2, "line 1: frames needs"},
        {"clock 30\n", 2, "line 1: clock needs a signed number"},
        {"press NoSuchButton\n", 2, "line 1: there is no button named \"NoSuchButton\""},
        {"tap-spot 999\n", 2, "line 1: there is no tower spot 999"},
        {"expect wave 7\n", 1, "line 1: wave is 1, expected 7"},
    };
    for (const auto& c : cases) {
        const fs::path file = data.Path() / "case.okscript";
        std::ofstream(file) << c.script;
        const Result r = RunGame(file, data.Path() / "game");
        EXPECT_EQ(r.status, c.status) << c.script << r.output;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.script << r.output;
    }
}

}  // namespace
}  // namespace ok::test
