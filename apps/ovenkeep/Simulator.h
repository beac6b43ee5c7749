#pragma once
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
    // Each frame covers `speed` frames of 1/60 s (2: the step of fast forward at 60 frames a
    // second). The battle's outcome does not depend on it while a frame stays shorter than the
    // shortest reload; only the run gets cheaper.
    float speed = 2.0f;
    double maxHours = 200.0;     // simulated hours before giving up
    int maxLossesWithoutProgress = 12;  // losses since the highest wave last grew: stuck
    std::string dataDir;         // empty: a fresh temporary folder

    // Returns false and fills error for a bad argument.
    static bool Parse(const std::vector<std::string>& args, SimOptions& out, std::string& error);
    static const char* Usage();
};

int RunSimulator(const SimOptions& options);

}  // namespace ok::app
