#pragma once
// Per-world meta state: which worlds are open and how, highest and current wave, prestige
// cupcakes. Rebuilt from storage each time the battle scene is built.
#include <array>
#include <vector>

#include "config/Types.h"
#include "engine/Event.h"

namespace ok {

class PersistentDataManager;

class WorldManager {
public:
    enum class UnlockMethod { ByDefault = 0, Key = 1 };

    struct WorldData {
        bool Unlocked = false;
        int HighestWaveIndex = 0;
        int CurrentWaveIndex = 0;
        int CupcakesCount = 0;
        UnlockMethod Method = UnlockMethod::ByDefault;
    };

    static constexpr int WorldCount = kWorldCount;
    static constexpr std::array<const char*, kWorldCount> WorldNames = {"The Kitchen", "Snack Station", "Jurassic Jungle"};

    explicit WorldManager(PersistentDataManager& data);

    void Load();
    void Save();
    void Reset();

    bool IsWorldUnlocked(int world) const;
    void UnlockWorld(int world, UnlockMethod method, bool save);
    // The map's unlock: spends a key on a locked world and saves; false (nothing changes) when
    // the world is open already, does not exist or no key is left.
    bool UnlockWorldWithKey(int world);
    int GetAvailableKeys() const;
    int GetTotalKeys() const;

    int GetHighestWaveIndex(int world) const;
    void SetHighestWaveIndex(int world, int waveIndex);
    int GetCurrentWaveIndex(int world) const;
    void SetCurrentWaveIndex(int world, int waveIndex);
    int GetCupcakesCount(int world) const;
    void AddCupcakes(int world, int cupcakes);
    // The prestige reward at a wave, as every label and the grant show it. It passes, as a float,
    // through the running special event's prestige boost (none yet: unchanged) and is turned
    // into a count that is never negative and never wraps, whatever the event multiplies by.
    int GetCupcakeReward(int waveIndex) const;
    [[nodiscard]] static int CupcakesFrom(float boosted);
    int GetRibbonCount(int world) const;
    std::vector<WorldType> GetUnlockedWorlds() const;

    const WorldData& Data(int world) const { return worldsData_[Clamp(world)]; }

    Event<WorldType> OnWorldUnlocked;

private:
    static int Clamp(int world) { return world < 0 ? 0 : (world >= kWorldCount ? kWorldCount - 1 : world); }
    static bool Valid(int world) { return world >= 0 && world < kWorldCount; }

    PersistentDataManager& data_;
    std::array<WorldData, kWorldCount> worldsData_{};
};

}  // namespace ok
