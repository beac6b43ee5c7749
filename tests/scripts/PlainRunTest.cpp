// A plain run (no scenario) leaves the process as soon as its last frame is done: what it saved
// must be on disk and what it printed must be out, even through a pipe, every time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "GameProcess.h"
#include "platform/AtomicFile.h"

namespace ok::test {
namespace {

namespace fs = std::filesystem;

class PlainRun : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("ovenkeep-plain-run-" + std::to_string(getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    GameResult Play(const std::string& frames) const {
        return RunCommand(std::string(OK_OVENKEEP_EXE) + " " + GetParam() + " --frames " + frames + " --seed 5 --state-json --data-dir '" +
                          folder_.string() + "' 2>/dev/null");
    }
    int EnteredTheApp() const {
        const auto text = ReadWholeFile(folder_ / "game");
        if (!text) return -1;
        const nlohmann::json game = nlohmann::json::parse(*text, nullptr, false);
        return game.is_object() ? game.value("enter_app_count", -1) : -1;
    }

    fs::path folder_;
};

TEST_P(PlainRun, ItsDocumentsAndItsPrintedStateOutliveTheQuickExit) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer build takes the window apart in full, and the video drivers' own leaks then
    // end any window run with status 1, quick exit or not.
    if (*GetParam() == '\0') GTEST_SKIP() << "the window's drivers leak under the leak checker";
#endif
    for (const int run : {1, 2}) {
        const GameResult r = Play(run == 1 ? "1" : "120");
        ASSERT_EQ(r.status, 0) << r.output;
        const nlohmann::json state = nlohmann::json::parse(r.output, nullptr, false);
        EXPECT_TRUE(state.is_object()) << "run " << run << " printed a cut-off state: " << r.output.substr(0, 200);
        // The entry into the app is saved by each run, the second one on top of the first.
        EXPECT_EQ(EnteredTheApp(), run);
    }
}

#ifdef OK_HAVE_FRONTEND
INSTANTIATE_TEST_SUITE_P(HeadlessAndWindow, PlainRun, testing::Values("--headless", ""),
                         [](const auto& info) { return std::string(*info.param != '\0' ? "Headless" : "Window"); });
#else
INSTANTIATE_TEST_SUITE_P(Headless, PlainRun, testing::Values("--headless"), [](const auto&) { return std::string("Headless"); });
#endif

}  // namespace
}  // namespace ok::test
