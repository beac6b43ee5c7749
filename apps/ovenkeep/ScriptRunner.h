#pragma once
// Plays a scenario (see Script.h) against the headless game and reports its state.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Script.h"
#include "engine/Math.h"

namespace ok {
class Button;
class LogCapture;
class ManualLocalTimeProvider;
class ManualSteadyClock;
}

namespace ok::app {

struct Journal;
class JournalWriter;
class ScriptServer;

class ScriptRunner {
public:
    // The device clock the scenario moves (a fresh one unless the run already started on one);
    // the log as captured from the program's start, so the start-up lines count too (a fresh
    // capture when none is given). The runner's own liveops service (ScriptServer.h) serves the
    // game for as long as the runner lives.
    explicit ScriptRunner(std::shared_ptr<ManualLocalTimeProvider> clock = nullptr,
                          std::unique_ptr<LogCapture> log = nullptr);
    ~ScriptRunner();

    // 0 when the scenario ran to its end, 1 when an expectation failed, 2 for a bad line.
    int Run(const std::vector<ScriptCommand>& commands);
    // The state JSON printed by --state-json at the end.
    std::string StateLine();
    // Called after every frame the scenario runs (the window draws it).
    void SetFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }
    // Frames a second of the run (60 unless the window follows the player's 30-fps choice);
    // "seconds" counts in these frames.
    void SetFrameRate(int fps);
    [[nodiscard]] int FrameRate() const { return framesPerSecond_; }
    // What the program sets up in a fresh session before the battle scene (its sound), run
    // again after "restart" has ended the old session.
    void SetSessionStart(std::function<void()> start) { sessionStart_ = std::move(start); }
    // Writes what the scenario does into a journal.
    void SetJournal(JournalWriter* journal) { journal_ = journal; }
    // The length of one frame (1/60 s unless a simulated pace asks for longer ones).
    void SetFrameTime(float seconds) { frameTime_ = seconds; }
    // Where "balance FILE" looks for a relative FILE (the script's own folder).
    void SetScriptFolder(std::filesystem::path folder) { scriptFolder_ = std::move(folder); }
    // Plays a recorded journal back: its actions and set-up at their frames, then compares the
    // end. 0 when it came out the same, 1 when an action was refused or the end differs.
    int Replay(const Journal& journal);

private:
    int Execute(const ScriptCommand& c);
    int ExecuteTap(const ScriptCommand& c);
    int ExecuteCheck(const ScriptCommand& c);
    int ExecuteLogCheck(const ScriptCommand& c);
    int ExecuteAdvert(const ScriptCommand& c);
    int ExecuteSetUp(const ScriptCommand& c);
    int ExecuteDevice(const ScriptCommand& c);
    int ExecuteServer(const ScriptCommand& c);
    int ExecuteSavedCheck(const ScriptCommand& c);
    void RunFrames(long frames);
    // Real time passing: the device, steady and server clocks move on together.
    void Pass(double seconds);
    // A normal quit raises the quit hook first; a crash does not.
    bool Restart(bool quit = true);
    int Fail(const ScriptCommand& c, const std::string& why, int code);

    std::unique_ptr<LogCapture> log_;
    std::size_t logReported_ = 0;
    std::shared_ptr<ManualLocalTimeProvider> clock_;
    std::shared_ptr<ManualSteadyClock> steady_;
    std::unique_ptr<ScriptServer> server_;
    std::optional<std::string> nextVersion_;  // "app-version": the version of the next start
    std::filesystem::path scriptFolder_;
    bool inBackground_ = false;
    double backgroundSeconds_ = 0.0;  // of the current stay in the background
    std::optional<Vec2> heldAt_;
    std::optional<nlohmann::json> mark_;
    std::size_t logMark_ = 0;  // the first log line the log checks look at
    std::function<void()> frameHook_;
    std::function<void()> sessionStart_;
    JournalWriter* journal_ = nullptr;
    int framesPerSecond_ = 60;
    float frameTime_ = 1.0f / 60.0f;
};

}  // namespace ok::app
