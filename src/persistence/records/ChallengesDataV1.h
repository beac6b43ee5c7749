#pragma once
// "challengesdata": the day's challenges, one entry per challenge by title: progress, goal
// reached, reward taken.
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct ChallengesDataV1 {
    struct ChallengeData {
        std::string name;
        std::int32_t currentProgression = 0;
        bool unlocked = false;
        bool claimed = false;

        bool operator==(const ChallengeData&) const = default;
    };

    static constexpr int Version = 1;
    std::int32_t version = Version;
    std::vector<ChallengeData> challenges;

    bool operator==(const ChallengesDataV1&) const = default;
};
OK_SAVED_RECORD(ChallengesDataV1::ChallengeData, name, currentProgression, unlocked, claimed)
OK_SAVED_RECORD(ChallengesDataV1, version, challenges)

// The goal clamps the progress further once the entry is matched to its challenge.
inline void KeepInRange(RecordRanges& r, ChallengesDataV1::ChallengeData& c) {
    r.Clamp("currentProgression", c.currentProgression, 0, SavedLimits::MaxCount);
}
inline void KeepInRange(RecordRanges& r, ChallengesDataV1& d) { r.Each(d.challenges); }

}  // namespace ok
