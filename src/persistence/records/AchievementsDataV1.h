#pragma once
// "achdata": every achievement's progress towards its goal and whether it waits to be claimed,
// one entry per achievement by title. The goals live in the game, not in the document.
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct AchievementsDataV1 {
    struct AchievementData {
        std::string name;
        std::int32_t currentProgression = 0;
        bool unlocked = false;

        bool operator==(const AchievementData&) const = default;
    };

    static constexpr int Version = 1;
    std::int32_t version = Version;
    std::vector<AchievementData> achievements;

    bool operator==(const AchievementsDataV1&) const = default;
};
OK_SAVED_RECORD(AchievementsDataV1::AchievementData, name, currentProgression, unlocked)
OK_SAVED_RECORD(AchievementsDataV1, version, achievements)

// The goal clamps the progress further once the entry is matched to its achievement.
inline void KeepInRange(RecordRanges& r, AchievementsDataV1::AchievementData& a) {
    r.Clamp("currentProgression", a.currentProgression, 0, SavedLimits::MaxCount);
}
inline void KeepInRange(RecordRanges& r, AchievementsDataV1& d) { r.Each(d.achievements); }

}  // namespace ok
