#pragma once
// `ovenkeep sim --runs N --jobs J`: one balance question asked of many seeds. Each seed is played
// by a child process of its own (the game is one per process), J at a time; the report is each
// run's summary and the spread over the seeds: the minimum, median and maximum of the highest
// wave and of the hours to the key wave, so that a balance change is judged on a hundred seeds
// rather than on one.
#include <vector>

#include <nlohmann/json.hpp>

#include "Simulator.h"

namespace ok::app {

int RunSimulatorSeeds(const SimOptions& options);

// The spread of the runs' summaries (as RunSimulator prints them with --json): for the highest
// wave and the hours to the key wave, {"min", "median", "max"}; the key wave's only over the
// runs that reached it, with how many did. The median of an even count is the mean of the two
// middle values.
nlohmann::json SimSpread(const std::vector<nlohmann::json>& summaries);

}  // namespace ok::app
