#pragma once
// A crowded headless battle for the frame-cost benchmarks: the "Main" scene of a world over a
// temporary data folder, with towers placed in two rows and a crowd topped up every frame.
// Nobody reaches the recipe (a breach would stop the battle): the last tenth of the path is a
// wall that kills whoever gets there, paying the kill as a tower's would.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "config/Types.h"
#include "towers/TowerKinds.h"

namespace ok {
class Battle;
}

namespace ok::bench {

// Every tower kind that can be built (the retired one left out).
inline const std::span<const TowerType> kEveryTowerKind = BuildableTowerTypes();

// The kitchen's ordinary kinds, the crowd of the plain stress battles.
inline constexpr EnemyType kKitchenCrowd[] = {EnemyType::Devil, EnemyType::Tank, EnemyType::Wizard,
                                              EnemyType::Speedy, EnemyType::Hybrid};

class StressBattle {
public:
    StressBattle(WorldType world, int waveIndex, uint64_t seed);
    ~StressBattle();
    StressBattle(const StressBattle&) = delete;
    StressBattle& operator=(const StressBattle&) = delete;

    [[nodiscard]] bool Ready() const { return battle_ != nullptr; }
    Battle& battle() const { return *battle_; }

    // count towers cycling through kinds, in two rows of perRow beside the path; every
    // goldEvery-th one (0: none) in its gold look. Returns how many were built.
    int PlaceTowers(std::span<const TowerType> kinds, int count, int perRow = 10, int goldEvery = 0);
    // Spawns and takes back perKind enemies of each kind so their pools start that deep.
    void PrefillPools(std::span<const EnemyType> kinds, int perKind);

    // One frame: the crowd topped up to `living` from `kinds` at `level`, then the engine tick.
    void Frame(int living, std::span<const EnemyType> kinds, int level, float healthMultiplier);

    // The living enemies as the frame before the last Frame() left them: the count that frame's
    // own pass took, so reading it costs nothing.
    [[nodiscard]] int Living() const { return living_; }
    [[nodiscard]] int TowersPlaced() const { return towersPlaced_; }
    [[nodiscard]] int TowersStanding() const;
    // Seconds the battle has run; it stands still while a popup or banner pauses it.
    [[nodiscard]] float GameSeconds() const;
    // Empty when the measured frames saw a running battle with its towers and its crowd,
    // otherwise what was wrong with them (a benchmark must not time the wrong thing).
    [[nodiscard]] const char* CheckRunning(float secondsBefore, double meanLiving, int wantLiving) const;
    [[nodiscard]] std::size_t BulletsInFlight() const;
    [[nodiscard]] bool Lost() const;

private:
    std::filesystem::path dataFolder_;
    Battle* battle_ = nullptr;
    std::size_t next_ = 0;
    int towersPlaced_ = 0;
    int living_ = 0;
};

}  // namespace ok::bench
