// The ovenkeep-liveops program as the play script runs it: an ephemeral port announced through
// the port file, a clean stop on SIGTERM, and a refusal of a port that is taken.
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/LiveopsFixture.h"

// POSIX leaves the declaration of this variable to the program. It is passed to posix_spawn so
// that the child inherits the environment.
extern char** environ;

namespace ok {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Built beside the test programs: <build>/tests/ok_tests_liveops and <build>/apps/ovenkeep-liveops.
fs::path ProgramPath() {
    std::error_code ec;
    // If the link cannot be read, the result is an empty path and no exception. ProgramPath then
    // yields a relative path, and SetUp skips the tests if nothing exists there.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "apps" / "ovenkeep-liveops";
}

// Owns one child process. A pid of -1 means there is nothing to signal or reap, either because the
// start failed or because Wait has already collected the child.
struct Program {
    pid_t pid = -1;

    explicit Program(const std::vector<std::string>& args) {
        std::vector<std::string> all{ProgramPath().string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers lead into the strings held by all, so that vector must be complete before
        // this loop and must live until the spawn is done. The list ends with a null pointer, as
        // exec requires.
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns an error number, and after a failure the content of pid is
        // unspecified, hence the reset to -1.
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    // Runs when an assertion leaves the test early too, so no service stays behind. SIGKILL cannot
    // be ignored, which means the blocking wait will end.
    ~Program() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    // The exit status, or -1 when it did not end in time.
    int Wait(std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            // WNOHANG makes this a poll, so the time limit holds even if the child never ends.
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                // Once reaped, the number may be given to another process; clearing it keeps the
                // destructor from killing a stranger.
                pid = -1;
                // A death by signal is mapped above the usual exit codes: SIGTERM is 15 and gives
                // 143, which cannot be mistaken for a clean 0.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(10ms);
        }
        // The pid is kept here, so the destructor still kills the child that overran.
        return -1;
    }
};

std::string ReadPortFile(const fs::path& file, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        // Opened afresh on each pass, because the file may not exist yet or may still be empty. An
        // empty result means the limit ran out.
        std::ifstream in(file);
        std::string port;
        if (in >> port && !port.empty()) return port;
        std::this_thread::sleep_for(10ms);
    }
    return {};
}

class LiveopsProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(ProgramPath())) GTEST_SKIP() << "ovenkeep-liveops is not built at " << ProgramPath();
        // The process id keeps test runs that overlap apart. Whatever an earlier run with the same
        // number left is removed next.
        root = fs::temp_directory_path() / ("ovenkeep-liveops-program-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "okp");
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before a program starts.
        std::ofstream(root / "okp" / "version_android.txt") << "21\n";
    }
    void TearDown() override {
        // With an error code the removal does not throw. After a skip the root is still an empty
        // path, and nothing is removed.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path root;
};

TEST_F(LiveopsProgramTest, AnnouncesAnEphemeralPortServesAndStopsCleanly) {
    const fs::path portFile = root / ".port";
    Program program({"--root", root.string(), "--port", "0", "--port-file", portFile.string()});
    ASSERT_GT(program.pid, 0);
    const std::string port = ReadPortFile(portFile, 5s);
    ASSERT_FALSE(port.empty()) << "no port file";
    // The file must name the port the system chose, not repeat the 0 that was asked for.
    ASSERT_NE(port, "0");

    httplib::Client client("127.0.0.1", std::stoi(port));
    client.set_read_timeout(5, 0);
    auto version = client.Get("/okp/version_android.txt");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->status, 200);
    EXPECT_EQ(version->body, "21\n");
    auto time = client.Get("/time");
    ASSERT_TRUE(time);
    EXPECT_NE(time->body.find("\"timestamp\":"), std::string::npos);
    EXPECT_EQ(client.Get("/okp/.port")->status, 404) << "the port file itself is not served";

    ::kill(program.pid, SIGTERM);
    // A process that left SIGTERM at its default would give 143 here, so 0 shows that the program
    // handled the signal and returned. Since it has ended by then, the check for the port file
    // below cannot run too early.
    EXPECT_EQ(program.Wait(5s), 0);
    EXPECT_FALSE(fs::exists(portFile)) << "the port file goes with the service";
}

TEST_F(LiveopsProgramTest, WithControlsATestSteersTheSeparateServiceFromLoopback) {
    const fs::path portFile = root / ".port";
    Program program({"--root", root.string(), "--port", "0", "--port-file", portFile.string(), "--control"});
    ASSERT_GT(program.pid, 0);
    const std::string port = ReadPortFile(portFile, 5s);
    ASSERT_FALSE(port.empty()) << "no port file";
    httplib::Client client("127.0.0.1", std::stoi(port));
    client.set_read_timeout(5, 0);
    auto post = [&](const char* body) { return client.Post("/control", body, "application/json"); };

    // Frozen first, so that the bodies below can be compared exactly. A day back is 86400 seconds:
    // 1600000000 becomes 1599913600.
    ASSERT_EQ(post(R"({"op":"freeze","timestamp":1600000000})")->status, 200);
    EXPECT_EQ(client.Get("/time")->body, R"({"timestamp":1600000000,"version":1})");
    ASSERT_EQ(post(R"({"op":"time-shift","seconds":-86400})")->status, 200);
    EXPECT_EQ(client.Get("/time")->body, R"({"timestamp":1599913600,"version":1})");
    ASSERT_EQ(post(R"({"op":"answer","path":"/okp/version_android.txt","status":200,"body":"abc"})")->status, 200);
    EXPECT_EQ(client.Get("/okp/version_android.txt")->body, "abc");
    ASSERT_EQ(post(R"({"op":"reset","path":"/okp/event_1.json"})")->status, 200);
    // A result without a response converts to false, which sets a reset apart from an error
    // status.
    EXPECT_FALSE(client.Get("/okp/event_1.json")) << "the connection is reset, no answer";
    EXPECT_EQ(post(R"({"op":"hang","path":"../x"})")->status, 400);

    const auto status = nlohmann::json::parse(client.Get("/control")->body);
    EXPECT_EQ(status["time"], 1599913600);
    // Both reads of /time count. So do the two requests below that rules answered or reset, which
    // shows that counting does not depend on a normal answer.
    EXPECT_EQ(status["requests"]["/time"], 2);
    EXPECT_EQ(status["requests"]["/okp/version_android.txt"], 1);
    EXPECT_EQ(status["requests"]["/okp/event_1.json"], 1);
    EXPECT_FALSE(status["requests"].contains("/control")) << "the controls are not counted";

    ::kill(program.pid, SIGTERM);
    EXPECT_EQ(program.Wait(5s), 0);
}

TEST_F(LiveopsProgramTest, ATakenPortOrABadArgumentEndsTheProgramWithAnError) {
    // The fixture's server holds its port for the whole test, so the program is sure to find it in
    // use.
    test::LiveopsFixture taken;
    const fs::path portFile = root / ".port";
    Program busy({"--root", root.string(), "--port", std::to_string(taken.Port()), "--port-file", portFile.string()});
    EXPECT_EQ(busy.Wait(5s), 1);
    // A port file left here would lead a waiting script to a service that is not running.
    EXPECT_FALSE(fs::exists(portFile));

    Program wrong({"--port", "http"});
    // Bad arguments end with 2 and a port that cannot be taken with 1, so a caller can tell the
    // two apart.
    EXPECT_EQ(wrong.Wait(5s), 2);
}

}  // namespace
}  // namespace ok
