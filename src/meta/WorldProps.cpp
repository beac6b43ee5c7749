/*
 * Answers questions about worlds from the loaded balance, caching just the ribbon lists. The wave
 * count is read afresh on each call, and the cycle functions build on it for the current world.
 */
#include "meta/WorldProps.h"

#include <array>
#include <optional>

#include "config/GameConfigManager.h"
#include "meta/WorldSetup.h"

namespace ok {

namespace {
std::array<std::optional<std::vector<GameConfig::Reward>>, kWorldCount>& RibbonCache() {
    static std::array<std::optional<std::vector<GameConfig::Reward>>, kWorldCount> cache;
    return cache;
}
}  // namespace

const std::vector<GameConfig::Reward>& WorldProps::GetRibbons(int world) {
    static const std::vector<GameConfig::Reward> none;
    if (world < 0 || world >= kWorldCount) return none;
    auto& slot = RibbonCache()[world];
    if (!slot) {
        slot.emplace();
        const auto* config = GameConfigManager::GameConfig();
        if (config && world < static_cast<int>(config->balance.worlds.size()))
            for (const auto& r : config->balance.worlds[world].rewards)
                if (r.type == ItemType::WorldRibbon) slot->push_back(r);
    }
    // The reference points into the cache, so it must not be used after ClearCache.
    return *slot;
}

int WorldProps::WaveCount() { return WaveCount(WorldSetup::WorldIndex()); }

int WorldProps::WaveCount(int world) {
    const auto* config = GameConfigManager::GameConfig();
    if (!config || world < 0 || world >= static_cast<int>(config->balance.worlds.size())) return 1;
    const auto& waves = config->balance.worlds[world].waves;
    if (waves.empty()) return 1;
    // The result is never below 1, so the cycle functions can divide by it.
    return waves.back().number + 1 > 0 ? waves.back().number + 1 : 1;
}

// Cycles count from 1: with 50 waves, index 120 is in cycle 3.
int WorldProps::WorldCycle(int waveIndex) { return waveIndex / WaveCount() + 1; }

void WorldProps::GetWaveBoundsInWorldCycle(int waveIndex, int& first, int& last) {
    const int count = WaveCount();
    // With 50 waves, index 120 gives first 100 and last 149, both inclusive.
    first = waveIndex - (waveIndex % count);
    last = first + count - 1;
}

void WorldProps::ClearCache() {
    for (auto& slot : RibbonCache()) slot.reset();
}

}  // namespace ok
