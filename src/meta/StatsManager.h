#pragma once
// Lifetime counters across all worlds, the total time played and the date of the first tower,
// kept in "statsdata". The first tower also ends the tutorial for good and shows the locked spots.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "meta/StatType.h"
#include "platform/ILocalTimeProvider.h"

namespace ok {

class IFirstTowerWatcher;
class LocalStorage;

class StatsManager {
public:
    static constexpr std::string_view DataFilename = "statsdata";

    struct Stat {
        StatType type = StatType::WavesCompleted;
        int currentProgression = 0;
    };

    static StatsManager& Get();
    // A fresh manager (a new process, tests).
    static void Reset();

    // Battle set-up: the counters at 0, the store and the battle; then Load.
    void Init(IFirstTowerWatcher* watcher);
    void Setup(LocalStorage* storage, IFirstTowerWatcher* watcher);
    void Load();
    void Save();

    void IncrementStat(StatType type);
    void SetHighestStat(StatType type, int value);
    [[nodiscard]] int GetStat(StatType type) const;

    void IncrementGlobalTimePlayed(float dt);
    [[nodiscard]] float GetUnFormattedPlayTime() const { return globalTimePlayed; }

    // Records the date of the first tower ever bought (only the first time) and opens the spots
    // up to the highest wave reached. Saved at once: a player who leaves before the next save
    // moment has still placed a tower.
    void SetFirstTowerPlacedDate();
    [[nodiscard]] const std::optional<std::string>& GetFirstTowerPlacedDate() const { return firstTowerPlaced; }
    [[nodiscard]] bool FirstTowerPlaced() const { return firstTowerPlaced.has_value(); }

    // "March 5, 2021": full English month, day without padding, four-digit year, in local time.
    static std::string FormatDate(const LocalTime& time);

private:
    std::array<Stat, kStatTypeCount> statistics{};
    float globalTimePlayed = 0.0f;
    std::optional<std::string> firstTowerPlaced;
    LocalStorage* localStorage = nullptr;
    IFirstTowerWatcher* firstTowerWatcher = nullptr;
    bool initialized = false;
};

}  // namespace ok
