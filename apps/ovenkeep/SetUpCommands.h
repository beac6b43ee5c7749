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
// As a wave skip does: saved, and the battle built again. Wave 0 is wave 1 of a world never
// played past it: the highest wave reached goes back to it too.
SetUpResult JumpToWave(int wave);
// Whether the battle of the active scene is up as a player sees it: built, and its start (the
// first banner of the scene, and what the start shows with it) has happened.
bool SceneUp();
// "small", "medium" or "large", for the world being played, as a claimed chest is granted.
SetUpResult GrantChest(const std::string& size);
// By the kind's own name (EnemyKindName); a boss raises the boss banner as the wave's own do.
SetUpResult SpawnEnemy(const std::string& kind, int level);

}  // namespace ok::app
