/*
 * Holds each world's lock state, waves and cupcakes in one array indexed by world number, filled
 * by Load from two stored sources: game progress gives the waves, the world record gives unlocks
 * and cupcakes. Keys are not stored as a balance but worked out on demand from the waves reached
 * and the worlds opened with one. Unlocking with saving on and adding cupcakes write the world
 * record at once; the wave setters change memory only. Most calls check the world number first and
 * fall back to a fixed answer or do nothing.
 */
#include "meta/WorldManager.h"

#include <algorithm>

#include "config/GameConfigManager.h"
#include "core/SaturatingMath.h"
#include "meta/PrestigeProps.h"
#include "meta/EventManager.h"
#include "meta/WorldProps.h"
#include "meta/WorldTypeStr.h"
#include "persistence/PersistentDataManager.h"
#include "platform/Log.h"

namespace ok {

namespace {
const char* MethodName(WorldManager::UnlockMethod m) { return m == WorldManager::UnlockMethod::Key ? "Key" : "ByDefault"; }
}  // namespace

WorldManager::WorldManager(PersistentDataManager& data) : data_(data) { Reset(); }

void WorldManager::Reset() {
    // World 0 starts open, so a new player has somewhere to play.
    for (int i = 0; i < kWorldCount; ++i) worldsData_[i] = WorldData{i == 0, 0, 0, 0, UnlockMethod::ByDefault};
}

void WorldManager::Load() {
    Reset();
    for (int i = 0; i < kWorldCount; ++i) {
        if (auto progress = data_.LoadGameProgress(i)) {
            // A saved battle with a negative wave is broken; treat it as the first wave.
            const int wave = std::max(0, progress->wave);
            // The highest wave can't lie below the current one: a saved highest of 12 with current
            // wave 15 loads as 15.
            worldsData_[i].HighestWaveIndex = std::max({0, progress->highestWave, wave});
            worldsData_[i].CurrentWaveIndex = wave;
        }
    }
    if (auto worlds = data_.LoadWorld()) {
        for (const auto& entry : worlds->worlds) {
            WorldType type;
            if (!WorldTypeStr::ParseEnumName(entry.world_type, type)) {
                Log::Warning("Ignoring saved world entry with unknown world type \"" + entry.world_type + "\"");
                continue;
            }
            WorldData& w = worldsData_[static_cast<int>(type)];
            w.Unlocked = entry.unlocked;
            w.Method = entry.unlock_method == "Key" ? UnlockMethod::Key : UnlockMethod::ByDefault;
            // The entry's highest wave is not read back; the value from game progress stands.
            w.CupcakesCount = std::max(0, entry.cupcakes_count);
        }
    }
}

void WorldManager::Save() {
    WorldDataV1 record;
    for (int i = 0; i < kWorldCount; ++i) {
        const WorldData& w = worldsData_[i];
        // Locked worlds are left out, and Load's Reset brings them back as locked with no
        // cupcakes.
        if (!w.Unlocked) continue;
        record.worlds.push_back({WorldTypeStr::EnumName(static_cast<WorldType>(i)), true, MethodName(w.Method),
                                 w.HighestWaveIndex, w.CupcakesCount});
    }
    data_.SaveWorld(record);
}

bool WorldManager::IsWorldUnlocked(int world) const { return Valid(world) && worldsData_[world].Unlocked; }

void WorldManager::UnlockWorld(int world, UnlockMethod method, bool save) {
    if (!Valid(world)) return;
    worldsData_[world].Unlocked = true;
    worldsData_[world].Method = method;
    if (save) Save();
    // Raised after the save, so listeners find the world already open. It is raised even if the
    // world was open before, and the method is then overwritten.
    OnWorldUnlocked.Invoke(static_cast<WorldType>(world));
}

bool WorldManager::UnlockWorldWithKey(int world) {
    if (!Valid(world) || worldsData_[world].Unlocked || GetAvailableKeys() <= 0) return false;
    // Recording the Key method is what spends the key: GetAvailableKeys counts worlds opened this
    // way.
    UnlockWorld(world, UnlockMethod::Key, true);
    return true;
}

int WorldManager::GetTotalKeys() const {
    const auto* config = GameConfigManager::GameConfig();
    if (!config) return 0;
    int keys = 0;
    const auto& worlds = config->balance.worlds;
    for (int i = 0; i < kWorldCount && i < static_cast<int>(worlds.size()); ++i) {
        for (const auto& reward : worlds[i].rewards) {
            if (reward.type != ItemType::WorldKey) continue;
            // wave_unlock counts from 1 and the stored index from 0, so a key at wave 10 is earned
            // at index 9.
            if (worldsData_[i].HighestWaveIndex >= reward.wave_unlock - 1) ++keys;
            break;  // only the first key reward of a world counts
        }
    }
    return keys;
}

int WorldManager::GetAvailableKeys() const {
    int usedKeys = 0;
    for (const auto& w : worldsData_)
        if (w.Unlocked && w.Method == UnlockMethod::Key) ++usedKeys;
    // Fewer keys may be earned than spent if the balance changes later; the count then stays at 0
    // rather than going negative.
    return std::max(0, GetTotalKeys() - usedKeys);
}

int WorldManager::GetHighestWaveIndex(int world) const { return Valid(world) ? worldsData_[world].HighestWaveIndex : 0; }

void WorldManager::SetHighestWaveIndex(int world, int waveIndex) {
    if (Valid(world)) worldsData_[world].HighestWaveIndex = waveIndex;
}

int WorldManager::GetCurrentWaveIndex(int world) const { return Valid(world) ? worldsData_[world].CurrentWaveIndex : -1; }

void WorldManager::SetCurrentWaveIndex(int world, int waveIndex) {
    if (Valid(world)) worldsData_[world].CurrentWaveIndex = waveIndex;
}

int WorldManager::GetCupcakesCount(int world) const { return Valid(world) ? worldsData_[world].CupcakesCount : -1; }

void WorldManager::AddCupcakes(int world, int cupcakes) {
    if (!Valid(world)) return;
    // Cupcakes are a 32-bit count; a huge grant must not wrap it negative.
    const long long sum = static_cast<long long>(worldsData_[world].CupcakesCount) + cupcakes;
    // A negative amount takes cupcakes away, stopping at 0: 3 plus -10 leaves 0.
    worldsData_[world].CupcakesCount = static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX));
    Save();
}

int WorldManager::GetCupcakeReward(int waveIndex) const {
    const float reward = static_cast<float>(PrestigeProps::GetCupcakeReward(waveIndex));
    // Above 16,777,216 a float no longer holds every whole number, so very large rewards may be
    // rounded even without a boost.
    return CupcakesFrom(EventManager::Get().GetPrestigeBoost(reward));
}

int WorldManager::CupcakesFrom(float boosted) { return SaturatingToI32(static_cast<double>(boosted)); }

int WorldManager::GetRibbonCount(int world) const {
    if (!Valid(world)) return 0;
    const auto& ribbons = WorldProps::GetRibbons(world);
    // Searches from the last ribbon back and counts all before the match as earned, which needs
    // the list in rising wave order. With ribbons at waves 10, 20 and 30 and highest index 19, the
    // second matches and the result is 2.
    for (int i = static_cast<int>(ribbons.size()) - 1; i >= 0; --i)
        if (ribbons[i].wave_unlock - 1 <= worldsData_[world].HighestWaveIndex) return i + 1;
    return 0;
}

std::vector<WorldType> WorldManager::GetUnlockedWorlds() const {
    std::vector<WorldType> out;
    for (int i = 0; i < kWorldCount; ++i)
        if (worldsData_[i].Unlocked) out.push_back(static_cast<WorldType>(i));
    return out;
}

}  // namespace ok
