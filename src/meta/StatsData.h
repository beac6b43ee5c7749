#pragma once
// "statsdata": every lifetime counter in order, the play time and the date of the first tower.
// The date is left out of the document until there is one (an empty date is a date that could not
// be formatted, and still counts as placed).
#include <optional>
#include <string>
#include <vector>

#include "meta/StatType.h"
#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct StatData {
    StatType type = StatType::WavesCompleted;
    int32_t currentProgression = 0;
    bool operator==(const StatData&) const = default;
};
OK_SAVED_RECORD(StatData, type, currentProgression)
inline void KeepInRange(RecordRanges& r, StatData& stat) {
    r.Clamp("currentProgression", stat.currentProgression, 0, std::numeric_limits<int32_t>::max());
}

struct StatsData {
    static constexpr int Version = 1;
    int32_t version = Version;
    std::vector<StatData> statistics;
    float globalTimePlayed = 0.0f;
    std::optional<std::string> firstTowerPlaced;
    bool operator==(const StatsData&) const = default;
};

inline void WriteRecord(nlohmann::ordered_json& json, const StatsData& record) {
    RecordJson::Write(json, "version", record.version);
    RecordJson::Write(json, "statistics", record.statistics);
    RecordJson::Write(json, "globalTimePlayed", record.globalTimePlayed);
    if (record.firstTowerPlaced) RecordJson::Write(json, "firstTowerPlaced", *record.firstTowerPlaced);
}

inline void ReadRecord(const nlohmann::json& json, StatsData& record) {
    RecordJson::Read(json, "version", record.version);
    RecordJson::Read(json, "statistics", record.statistics);
    RecordJson::Read(json, "globalTimePlayed", record.globalTimePlayed);
    if (auto it = json.find("firstTowerPlaced"); it != json.end() && !it->is_null()) {
        std::string date;
        RecordJson::Read(json, "firstTowerPlaced", date);
        record.firstTowerPlaced = std::move(date);
    }
}

inline void KeepInRange(RecordRanges& r, StatsData& data) {
    r.DropIf("statistics", data.statistics, [](const StatData& stat) {
        return static_cast<int32_t>(stat.type) < 0 || static_cast<int32_t>(stat.type) >= kStatTypeCount;
    });
}

}  // namespace ok
