#pragma once
// "settingsdata": the player's four switches.
#include "persistence/RecordJson.h"

namespace ok {

struct SettingsData {
    static constexpr int Version = 1;
    int version = Version;
    bool musicMode = true;
    bool soundMode = true;
    bool graphicsMode = true;  // "ULTRA" when true, "FAST" when false
    bool sixtyFPSMode = true;  // 60 frames per second when true, 30 when false

    bool operator==(const SettingsData&) const = default;
};
OK_SAVED_RECORD(SettingsData, version, musicMode, soundMode, graphicsMode, sixtyFPSMode)

}  // namespace ok
