#pragma once
// "app_version": the app version that ran last on this device, for the data migrations.
#include "persistence/RecordJson.h"

namespace ok {

struct AppVersionV1 {
    static constexpr int Version = 1;
    int version = Version;
    int app_version = 0;

    bool operator==(const AppVersionV1&) const = default;
};
OK_SAVED_RECORD(AppVersionV1, version, app_version)

}  // namespace ok
