#pragma once
// The game's command line. `ovenkeep` opens the window; `ovenkeep --headless` runs the same game
// with no window at fixed 60 Hz frames.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ok::app {

struct CommandLine {
    bool headless = false;
    std::optional<long> frames;          // stop after this many frames (headless or window)
    std::optional<std::string> script;   // scenario file (later: the scriptable headless game)
    std::optional<std::string> screenshot;
    std::optional<std::string> dataDir;  // overrides the data folder
    std::optional<std::uint32_t> seed;   // random seed of the run
    bool stateJson = false;
    int stress = 0;                      // developer: keep N enemies and 15 towers busy (window)
    bool reportTiming = false;           // developer: first-frame time and frame rate on stdout
    bool help = false;
    std::optional<std::string> record;   // write a journal of the run (headless, with --script or sim)
    std::optional<std::string> replay;   // play a journal back on a fresh data folder (headless)
    std::vector<std::string> rest;       // sub-command and its arguments (e.g. "sim ...")
    std::vector<std::string> replayable; // the arguments that made the run, minus where it was kept

    // Returns none and fills error for an unknown flag or a bad value.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

}  // namespace ok::app
