#pragma once
// "world_{0}_rewards": the wave rewards already claimed in one world.
#include <vector>

#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct RewardsDataV2 {
    struct ClaimedItemData {
        int wave_number = 0;  // the wave number the reward was claimed under

        bool operator==(const ClaimedItemData&) const = default;
    };

    static constexpr int Version = 2;
    int version = Version;
    std::vector<ClaimedItemData> claimed_items;  // in claim order

    bool operator==(const RewardsDataV2&) const = default;
};
OK_SAVED_RECORD(RewardsDataV2::ClaimedItemData, wave_number)
OK_SAVED_RECORD(RewardsDataV2, version, claimed_items)

inline void KeepInRange(RecordRanges& r, RewardsDataV2& d) {
    r.DropIf("claimed_items", d.claimed_items, [](const RewardsDataV2::ClaimedItemData& c) {
        return c.wave_number < 0 || c.wave_number > SavedLimits::MaxWaveNumber;
    });
}

}  // namespace ok
