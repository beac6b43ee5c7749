#pragma once
// The set-up commands of scripts (no player can do these), shared by the script runner and the
// replay of a recorded script: credit currency, jump to a wave, spawn an enemy.
#include <cstdint>
#include <string>

namespace ok::app {

struct SetUpResult {
    int code = 0;  // 0 done, 1 it could not happen, 2 a bad argument
    std::string why;
};

SetUpResult GiveCurrency(bool hard, std::uint64_t amount);
// As a wave skip does: saved, and the battle built again.
SetUpResult JumpToWave(int wave);
SetUpResult SpawnEnemy(const std::string& kind, int level);

}  // namespace ok::app
