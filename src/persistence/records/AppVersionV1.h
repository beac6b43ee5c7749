#pragma once
// "app_version": the app version that ran last on this device, for the data migrations.
#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct AppVersionV1 {
    static constexpr int Version = 1;
    int version = Version;
    int app_version = 0;

    bool operator==(const AppVersionV1&) const = default;
};
OK_SAVED_RECORD(AppVersionV1, version, app_version)

inline void KeepInRange(RecordRanges& r, AppVersionV1& d) { r.Clamp("app_version", d.app_version, 0, SavedLimits::MaxCount); }

}  // namespace ok
