#pragma once
// Runs the game: start-up (data folder, random seed, content, the "Main" scene), then the frame
// loop — fixed 60 Hz frames headless, real time in the window.
#include <vector>

#include "CommandLine.h"
#include "Script.h"

namespace ok::app {

class GameRunner {
public:
    explicit GameRunner(const CommandLine& commandLine) : cl_(commandLine) {}
    // The process exit code.
    int Run();

private:
    bool StartUp();
    int RunHeadless();
    int RunWindow(const std::vector<ScriptCommand>* script);
    void PrintState() const;
    void ShutDown();

    const CommandLine& cl_;
};

}  // namespace ok::app
