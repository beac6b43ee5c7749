#pragma once
// The old "world_{0}_rewards": claimed rewards named by their kind and how many of that kind came
// before them in the world's reward list. Only the app-data migration reads it.
#include <vector>

#include "config/Types.h"
#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct RewardsDataV1 {
    struct ClaimedItemData {
        ItemType type = ItemType::Tower;
        int sub_type = 0;
        int sequence = 0;  // the how-many-th reward of this type and sub-type, from 0

        bool operator==(const ClaimedItemData&) const = default;
    };

    static constexpr int Version = 1;
    int version = Version;
    std::vector<ClaimedItemData> claimed_items;

    bool operator==(const RewardsDataV1&) const = default;
};
OK_SAVED_RECORD(RewardsDataV1::ClaimedItemData, type, sub_type, sequence)
OK_SAVED_RECORD(RewardsDataV1, version, claimed_items)

inline constexpr int kItemTypeCount = static_cast<int>(ItemType::Puzzle) + 1;

// An item of a kind the game never had can match no reward; it is dropped, not searched for.
inline void KeepInRange(RecordRanges& r, RewardsDataV1& d) {
    r.DropIf("claimed_items", d.claimed_items, [](const RewardsDataV1::ClaimedItemData& c) {
        const int type = static_cast<int>(c.type);
        return type < 0 || type >= kItemTypeCount || c.sequence < 0 || c.sequence > SavedLimits::MaxCount;
    });
}

}  // namespace ok
