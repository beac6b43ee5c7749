/*
 * Pins how the service's argument list becomes server options: the defaults, each flag, and the
 * exact error text for refused input. The parsing tests hand Parse the arguments without a program
 * name, along with a string that receives the error. One test looks at the built folder on disk
 * instead and holds its version file against the version string compiled into the tests.
 */
#include "LiveopsCommandLine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "persistence/AppVersion.h"
#include "platform/AtomicFile.h"

namespace ok {
namespace {

TEST(LiveopsCommandLineTest, DefaultsToLoopbackThePlayPortAndTheBuiltFolderWithNoControls) {
    std::string error;
    auto cl = LiveopsCommandLine::Parse({}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_EQ(cl->server.host, "127.0.0.1");
    EXPECT_EQ(cl->server.port, 8765);
    EXPECT_EQ(cl->server.root, std::filesystem::path(OK_LIVEOPS_DIR));
    EXPECT_FALSE(cl->server.control);
    EXPECT_FALSE(cl->portFile);
}

TEST(LiveopsCommandLineTest, TheBuiltFolderServesTheGamesOwnVersion) {
    // One source: the project's version in CMakeLists.txt, which the game runs as too.
    const auto served = ReadWholeFile(std::filesystem::path(OK_LIVEOPS_DIR) / "okp" / "version_android.txt");
    ASSERT_TRUE(served);
    // The comparison is byte for byte: the version as decimal digits, then one newline.
    EXPECT_EQ(*served, std::to_string(AppVersion::ParseVersionString(OK_APP_VERSION)) + "\n");
    EXPECT_GT(AppVersion::ParseVersionString(OK_APP_VERSION), 89) << "above every data migration's version";
}

TEST(LiveopsCommandLineTest, ReadsEveryFlag) {
    std::string error;
    auto cl = LiveopsCommandLine::Parse({"--root", "/srv/ok", "--port", "0", "--host", "::1", "--port-file", "/tmp/p", "--control"}, error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->server.control);
    EXPECT_EQ(cl->server.root, "/srv/ok");
    // Port 0 lies inside the accepted range and must come through unchanged, because it asks the
    // system to pick a free port.
    EXPECT_EQ(cl->server.port, 0);
    EXPECT_EQ(cl->server.host, "::1");
    EXPECT_EQ(cl->portFile, "/tmp/p");
    // Help is a successful parse that needs no other flag, so a result comes back rather than an
    // error.
    EXPECT_TRUE(LiveopsCommandLine::Parse({"--help"}, error)->help);
}

// 65536 is one past the highest port, 80x has a valid start with a stray letter, and 99999999999
// does not fit in 32 bits. An empty value is refused with the same words as a missing one.
TEST(LiveopsCommandLineTest, RefusesBadInput) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--port", "65536"}, "--port wants a number from 0 to 65535, not 65536"},
        {{"--port", "-1"}, "--port wants a number from 0 to 65535, not -1"},
        {{"--port", "80x"}, "--port wants a number from 0 to 65535, not 80x"},
        {{"--port", "99999999999"}, "--port wants a number from 0 to 65535, not 99999999999"},
        {{"--root"}, "--root needs a value"},
        {{"--host", ""}, "--host needs a value"},
        {{"--verbose"}, "unknown argument --verbose"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(LiveopsCommandLine::Parse(c.args, error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace ok
