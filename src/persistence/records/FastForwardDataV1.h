#pragma once
// "fast_forward": whether fast forward is on, and how long it has been running.
#include "persistence/RecordJson.h"

namespace ok {

struct FastForwardDataV1 {
    static constexpr int Version = 1;
    static constexpr float StartTimer = 600.0f;  // a fresh counter: ten minutes
    int version = Version;
    float fastForwardTimer = StartTimer;  // seconds; may run below zero
    bool fastForwardMode = false;

    bool operator==(const FastForwardDataV1&) const = default;
};
OK_SAVED_RECORD(FastForwardDataV1, version, fastForwardTimer, fastForwardMode)

}  // namespace ok
