#pragma once
// "game": app-wide counters.
#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct GameDataV1 {
    static constexpr int Version = 1;
    int version = Version;
    int enter_app_count = 0;
    float last_music_play_time = 0.0f;  // where the music resumes after the battle reloads

    bool operator==(const GameDataV1&) const = default;
};
OK_SAVED_RECORD(GameDataV1, version, enter_app_count, last_music_play_time)

inline void KeepInRange(RecordRanges& r, GameDataV1& d) { r.Clamp("enter_app_count", d.enter_app_count, 0, SavedLimits::MaxCount); }

}  // namespace ok
