#pragma once
// "data3", "data3shop", "data3shopmediumchest", "data3shophard", "data3shopad": when a
// once-a-day reward was last claimed, by the server's clock. The field keeps its first name
// in all five documents.
//
// The zone offset in force at the claim is an extra field, written only with it: documents of
// earlier builds have none, and then the reward comes back at the next midnight of the zone the
// player is in now.
#include <cstdint>
#include <optional>

#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct EventTimerDataV1 {
    static constexpr int Version = 1;
    // Real zones lie between UTC-12:00 and UTC+14:00.
    static constexpr std::int32_t kWestmostOffset = -12 * 3600;
    static constexpr std::int32_t kEastmostOffset = 14 * 3600;

    int version = Version;
    std::int32_t smallLootBoxClaimTimestamp = 0;  // seconds since 1970 UTC
    std::optional<std::int32_t> smallLootBoxClaimUtcOffset;  // seconds east of UTC at the claim

    bool operator==(const EventTimerDataV1&) const = default;
};

inline void WriteRecord(nlohmann::ordered_json& json, const EventTimerDataV1& data) {
    RecordJson::Write(json, "version", data.version);
    RecordJson::Write(json, "smallLootBoxClaimTimestamp", data.smallLootBoxClaimTimestamp);
    if (data.smallLootBoxClaimUtcOffset) {
        RecordJson::Write(json, "smallLootBoxClaimUtcOffset", *data.smallLootBoxClaimUtcOffset);
    }
}

inline void ReadRecord(const nlohmann::json& json, EventTimerDataV1& data) {
    RecordJson::Read(json, "version", data.version);
    RecordJson::Read(json, "smallLootBoxClaimTimestamp", data.smallLootBoxClaimTimestamp);
    const auto offset = json.find("smallLootBoxClaimUtcOffset");
    if (offset != json.end() && !offset->is_null()) {
        std::int32_t value = 0;
        RecordJson::Read(json, "smallLootBoxClaimUtcOffset", value);
        data.smallLootBoxClaimUtcOffset = value;
    }
}

inline void KeepInRange(RecordRanges& r, EventTimerDataV1& d) {
    r.Clamp("smallLootBoxClaimTimestamp", d.smallLootBoxClaimTimestamp, 0, SavedLimits::MaxTimestamp);
    if (d.smallLootBoxClaimUtcOffset) {
        r.Clamp("smallLootBoxClaimUtcOffset", *d.smallLootBoxClaimUtcOffset, EventTimerDataV1::kWestmostOffset,
                EventTimerDataV1::kEastmostOffset);
    }
}

}  // namespace ok
