#pragma once
// Any document read for its `version` alone: the app-data migrations check a layout before they
// convert it.
#include "persistence/RecordJson.h"

namespace ok {

struct Version {
    int version = 0;

    bool operator==(const Version&) const = default;
};
OK_SAVED_RECORD(Version, version)

}  // namespace ok
