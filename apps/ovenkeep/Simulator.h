#pragma once
#include <cstdint>
// `ovenkeep sim`: a bot plays a world headless, far faster than real time, and reports a line per
// wave and a summary (text or JSON).
#include <string>
#include <vector>

#include "SimAway.h"

namespace ok::app {

struct SimOptions {
    int world = 1;  // counts from 1: 1 is "The Kitchen"
    int waves = 50;
    unsigned seed = 1;
    std::string strategy = "greedy";
    bool json = false;
    bool worlds = false;  // the long game: prestiges and travels once stuck
    bool help = false;  // print the options and stop
    // Each frame covers `speed` frames of 1/60 s (2: the step of fast forward at 60 frames a
    // second). The battle's outcome does not depend on it while a frame stays shorter than the
    // shortest reload; only the run gets cheaper.
    float speed = 2.0f;
    double maxHours = 200.0;     // simulated hours before giving up
    int maxLossesWithoutProgress = 12;  // losses since the highest wave last grew: stuck
    std::string dataDir;         // empty: a fresh temporary folder
    AwaySessions sessions;       // play a while, leave a while (--sessions PLAY,AWAY minutes)
    bool awayTable = false;      // print what an absence pays in the world, and stop
    bool daily = true;           // collect the daily loops at each session's start (--daily yes|no)
    // Where the run keeps its documents: in memory (a simulation has no power cut to survive)
    // unless a data folder was asked for, or on disk as a player's game does ("disk").
    std::string store;           // empty: memory, or disk with --data-dir
    int runs = 1;                // seeds seed, seed + 1, ... played, each in a process of its own
    int jobs = 1;                // runs at a time

    // Returns false and fills error for a bad argument; with --help, true at once with help set.
    static bool Parse(const std::vector<std::string>& args, SimOptions& out, std::string& error);
    static const char* Usage();
};

// With a record path the run's journal is written there (see Journal.h); arguments are what made
// the run, for re-recording. With more than one run, the seeds are played as SimRuns plays them.
int RunSimulator(const SimOptions& options, const std::string* recordPath = nullptr,
                 const std::vector<std::string>& arguments = {});

// The start of a simulated game over the data folder set: a quiet log, the process's state
// afresh, the seed, the world (from 1) and the battle scene. False when no battle could be built.
bool StartSimulation(std::uint32_t seed, int world);

// A simulated frame at a pace: `speed` frames of 1/60 s in one, so everything that counts real
// time keeps its share of the battle, as it does for a player at that frame length.
float SimFrameTime(float speed);

}  // namespace ok::app
