// `ovenkeep sim --runs N --jobs J` plays each seed as a run of its own would be played, and its
// spread is that of the runs it lists; where the documents live does not change the game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "GameProcess.h"

namespace ok::test {
namespace {

nlohmann::json Sim(const std::string& arguments) {
    const GameResult r = RunCommand(std::string(OK_OVENKEEP_EXE) + " sim --world 1 --waves 6 --json " + arguments + " 2>&1");
    EXPECT_EQ(r.status, 0) << arguments << "\n" << r.output;
    return nlohmann::json::parse(r.output, nullptr, false);
}

// What a run's outcome is made of (the wall time is not).
nlohmann::json Outcome(const nlohmann::json& summary) {
    return {summary["seed"], summary["highest_wave"], summary["losses"], summary["sim_seconds"], summary["purchases"]};
}

TEST(SimRuns, EachSeedPlaysAsItsOwnRunAndTheSpreadIsTheirs) {
    const nlohmann::json many = Sim("--seed 4 --runs 2 --jobs 2");
    ASSERT_TRUE(many.is_object());
    ASSERT_EQ(many["runs"].size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const nlohmann::json one = Sim("--seed " + std::to_string(4 + i));
        ASSERT_TRUE(one.is_object());
        EXPECT_EQ(Outcome(many["runs"][i]), Outcome(one["summary"])) << "seed " << 4 + i;
    }
    const nlohmann::json& spread = many["spread"];
    EXPECT_EQ(spread["runs"], 2);
    EXPECT_EQ(spread["failed"], 0);
    const double a = many["runs"][0]["highest_wave"].get<double>();
    const double b = many["runs"][1]["highest_wave"].get<double>();
    EXPECT_EQ(spread["highest_wave"]["min"].get<double>(), std::min(a, b));
    EXPECT_EQ(spread["highest_wave"]["max"].get<double>(), std::max(a, b));
    EXPECT_EQ(spread["highest_wave"]["median"].get<double>(), (a + b) / 2.0);  // an even count
}

TEST(SimRuns, DocumentsInMemoryOrOnDiskPlayTheSameGame) {
    const nlohmann::json memory = Sim("--seed 3");
    const nlohmann::json disk = Sim("--seed 3 --store disk");
    ASSERT_TRUE(memory.is_object() && disk.is_object());
    EXPECT_EQ(Outcome(memory["summary"]), Outcome(disk["summary"]));
}

TEST(SimRuns, RefusesWhatCannotBePlayedAsAsked) {
    for (const char* arguments : {"sim --runs 2 --data-dir /tmp/ovenkeep-no-such-folder", "sim --store tape",
                                  "sim --runs 0", "--headless --record /tmp/ovenkeep-no-journal sim --runs 2"}) {
        const GameResult r = RunCommand(std::string(OK_OVENKEEP_EXE) + " " + arguments + " 2>&1");
        EXPECT_EQ(r.status, 2) << arguments << "\n" << r.output;
    }
}

}  // namespace
}  // namespace ok::test
