// `make play` stopped by a signal to make: the game and the liveops service stop with it and
// the temporary liveops folder goes. Runs make on a one-line makefile that calls scripts/play,
// with the window on SDL's offscreen driver.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "support/TempDataFolder.h"

namespace ok::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The processes whose command line mentions `text`.
int ProcessesMentioning(const std::string& text) {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        std::stringstream words;
        words << in.rdbuf();
        if (words.str().find(text) != std::string::npos) ++count;
    }
    return count;
}

template <class Condition>
bool WaitFor(Condition condition, std::chrono::milliseconds limit) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

bool Empty(const fs::path& folder) {
    std::error_code ec;
    return fs::is_empty(folder, ec);
}

TEST(PlayScript, AStoppedMakePlayLeavesNothingRunningAndNothingBehind) {
#ifndef OK_HAVE_FRONTEND
    GTEST_SKIP() << "the game is built without its window";
#else
    const fs::path apps = fs::path(OK_OVENKEEP_EXE).parent_path();
    if (!fs::exists(apps / "ovenkeep-liveops")) GTEST_SKIP() << "ovenkeep-liveops is not built";
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        TempDataFolder work;
        const fs::path temporary = work.Path() / "tmp";
        const fs::path data = work.Path() / "data";
        fs::create_directories(temporary);
        const fs::path makefile = work.Path() / "Makefile";
        std::ofstream(makefile) << "play:\n\t@" << OK_REPO_DIR << "/scripts/play --data-dir " << data.string() << "\n";

        const pid_t make = fork();
        ASSERT_GE(make, 0);
        if (make == 0) {
            // As from a terminal: SIGINT is make's to handle, whatever the test runner ignores.
            std::signal(SIGINT, SIG_DFL);
            setpgid(0, 0);
            setenv("TMPDIR", temporary.c_str(), 1);
            setenv("OVENKEEP_BIN", apps.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execlp("make", "make", "-s", "-f", makefile.c_str(), "play", static_cast<char*>(nullptr));
            _exit(127);
        }
        // Up: the service has announced its port and the game runs over its data folder.
        const bool up = WaitFor(
            [&] {
                std::error_code ec;
                for (const auto& entry : fs::directory_iterator(temporary, ec)) {
                    if (fs::exists(entry.path() / ".port")) return ProcessesMentioning(data.string()) > 0;
                }
                return false;
            },
            20s);
        EXPECT_TRUE(up) << "the game and the service did not start";
        std::this_thread::sleep_for(500ms);
        kill(make, signal);

        int status = 0;
        const bool makeEnded = WaitFor([&] { return waitpid(make, &status, WNOHANG) == make; }, 15s);
        EXPECT_TRUE(makeEnded) << "make is still waiting";
        if (!makeEnded) {
            kill(-make, SIGKILL);
            waitpid(make, &status, 0);
        }
        const std::string watcher = std::string("play-watch") + '\0' + std::to_string(make) + '\0';
        EXPECT_TRUE(WaitFor(
            [&] {
                return ProcessesMentioning(temporary.string()) == 0 && ProcessesMentioning(data.string()) == 0 &&
                       ProcessesMentioning(watcher) == 0;
            },
            10s))
            << "the game, the service or the play script is still running";
        EXPECT_TRUE(WaitFor([&] { return Empty(temporary); }, 5s)) << "the liveops folder was left behind";
    }
#endif
}

}  // namespace
}  // namespace ok::test
