#pragma once
// Runs the game: start-up (data folder, random seed, content, the "Main" scene), then the frame
// loop — fixed 60 Hz frames headless, real time in the window.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Script.h"
#include "platform/Log.h"

namespace ok::app {

class ScriptRunner;

class GameRunner {
public:
    explicit GameRunner(const CommandLine& commandLine) : cl_(commandLine) {}
    // The process exit code.
    int Run();

private:
    bool StartUp();
    bool StartUp(std::uint32_t seed);
    [[nodiscard]] std::uint32_t Seed() const;
    int RecordScript(const std::vector<ScriptCommand>& script);
    int RunReplay();
    // A recorded or replayed run keeps its documents in an empty folder: --data-dir's, or a
    // temporary one (returned, to be removed afterwards; empty for --data-dir's).
    std::optional<std::filesystem::path> UseFreshDataFolder();
    static void DropDataFolder(const std::filesystem::path& temporary);
    static bool FreshFolder(const std::string& folder);
    int RunHeadless();
    // A scenario runs in the window when a runner and its script are given.
    int RunWindow(ScriptRunner* runner, const std::vector<ScriptCommand>* script);
    void PrintState() const;
    void ShutDown();
    // The end of a plain run (no scenario): the documents flushed, then the process leaves
    // without taking the scene and the services apart.
    [[noreturn]] void LeaveAtOnce(int code);

    const CommandLine& cl_;
    // A scenario's log from before start-up on, so its log checks see the start-up lines too.
    std::unique_ptr<LogCapture> scriptLog_;
};

}  // namespace ok::app
