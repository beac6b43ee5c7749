#pragma once
// Runs the game program headless on a scenario and a data folder, as a player's device would.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace ok::test {

struct GameResult {
    int status = -1;  // the exit status; -1 when killed by a signal
    std::string output;
};

// A shell command line; what it writes to stdout is the output.
inline GameResult RunCommand(const std::string& command) {
    GameResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) r.output += buffer;
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline GameResult RunGame(const std::filesystem::path& script, const std::filesystem::path& dataDir) {
    return RunCommand(std::string(OK_OVENKEEP_EXE) + " --headless --seed 7 --script '" + script.string() + "' --data-dir '" +
                      dataDir.string() + "' 2>&1");
}

}  // namespace ok::test
