#pragma once
#include <cstdint>
// `ovenkeep sim`: a bot plays a world headless, far faster than real time, and reports a line per
// wave and a summary (text or JSON).
#include <string>
#include <vector>

namespace ok::app {

struct SimOptions {
    int world = 1;  // counts from 1: 1 is "The Kitchen"
    int waves = 50;
    unsigned seed = 1;
    std::string strategy = "greedy";
    bool json = false;
    // Multiplies the battle time of each 1/60 s frame. Towers fire at most once a frame, so a
    // frame must stay well under the shortest reload: 2 plays like 1, 4 and above lose more.
    float speed = 2.0f;
    double maxHours = 200.0;     // simulated hours before giving up
    int maxLossesWithoutProgress = 12;  // losses since the highest wave last grew: stuck
    std::string dataDir;         // empty: a fresh temporary folder

    // Returns false and fills error for a bad argument.
    static bool Parse(const std::vector<std::string>& args, SimOptions& out, std::string& error);
    static const char* Usage();
};

// With a record path the run's journal is written there (see Journal.h); arguments are what made
// the run, for re-recording.
int RunSimulator(const SimOptions& options, const std::string* recordPath = nullptr,
                 const std::vector<std::string>& arguments = {});

// The start of a simulated game over the data folder set: a quiet log, the process's state
// afresh, the seed, the world (from 1), the battle scene at that pace. False when no battle
// could be built.
bool StartSimulation(std::uint32_t seed, int world, float speed);

}  // namespace ok::app
