// The simulator's long game: a bot that reached the first world's key wave and then stops
// getting further starts the world over for cupcakes, and once that no longer can be done it
// opens the second world with its key and plays on there; each move is the map's own buttons.
// The idle bot (one jar, hands off) stops getting further whatever the balance.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "scripts/GameProcess.h"
#include "support/TempDataFolder.h"

namespace ok::test {
namespace {

TEST(SimLongGame, PrestigesWhenItPaysAndTravelsWithTheKey) {
    TempDataFolder data;
    // One cookie jar at wave 30: the key is earned, and the jar alone will not hold.
    data.Write("set-up.okscript", "tap-spot 0\nseconds 0.5\npress BuyButton\nset-wave 30\nseconds 1\n");
    ASSERT_EQ(RunGame(data.File("set-up.okscript"), data.Path()).status, 0);
    const GameResult run = RunCommand(std::string(OK_OVENKEEP_EXE) + " sim --worlds --strategy idle --json --waves 60 --max-hours 3 --data-dir '" +
                                      data.Path().string() + "' 2>/dev/null");
    ASSERT_EQ(run.status, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(run.output)["summary"];
    const nlohmann::json& moves = summary["world_moves"];
    ASSERT_GE(moves.size(), 2u) << summary.dump();
    EXPECT_EQ(moves[0]["move"], "prestige");
    EXPECT_EQ(moves[0]["world"], 1);
    EXPECT_GE(moves[0]["wave"].get<int>(), 20);
    bool travelled = false;
    for (const auto& move : moves) travelled = travelled || (move["move"] == "travel" && move["world"] == 2);
    EXPECT_TRUE(travelled) << moves.dump();
    EXPECT_EQ(summary["last_world"], 2);
    EXPECT_EQ(data.Read("selected_world").find("\"world_index\": 1") != std::string::npos ||
                  data.Read("selected_world").find("\"world_index\":1") != std::string::npos,
              true);
}

}  // namespace
}  // namespace ok::test
