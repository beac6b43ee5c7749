#pragma once
// A headless battle over a fresh data folder and the shipped content, built the way the game
// builds it (the "Main" scene), stepped at 60 Hz.
#include <gtest/gtest.h>

#include "support/TempDataFolder.h"
#include <cstdint>

#include "config/Types.h"

namespace ok {
class Battle;
class TowerSpot;
}

namespace ok::test {

// Every process-wide service back to its start-up state, so tests do not see each other.
void ResetGameStatics();

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds (or rebuilds) the battle scene of the selected world.
    Battle& LoadBattle();
    Battle& battle() const { return *battle_; }
    TowerSpot& Spot(int id) const;
    // Frames of 1/60 s until that much real time has passed.
    void RunSeconds(float seconds);
    // The rainbow cookies on hand, balance and counter alike (purchases pay from the counter).
    static void SetHard(uint64_t hard);

    TempDataFolder data_;
    Battle* battle_ = nullptr;
};

}  // namespace ok::test
