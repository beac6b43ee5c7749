#pragma once
// "ui_state": the reward popups the player has already confirmed, so none is shown twice.
#include <vector>

#include "config/Types.h"
#include "persistence/RecordJson.h"
#include "persistence/RecordRanges.h"

namespace ok {

struct UiStateDataV1 {
    struct ConfirmedRewardPopup {
        int world_index = 0;
        int wave = 0;  // one-based wave whose start announced the reward; 0 for the login-streak tower

        bool operator==(const ConfirmedRewardPopup&) const = default;
    };

    static constexpr int Version = 1;
    int version = Version;
    std::vector<ConfirmedRewardPopup> confirmed_reward_popups;

    bool operator==(const UiStateDataV1&) const = default;
};
OK_SAVED_RECORD(UiStateDataV1::ConfirmedRewardPopup, world_index, wave)
OK_SAVED_RECORD(UiStateDataV1, version, confirmed_reward_popups)

inline void KeepInRange(RecordRanges& r, UiStateDataV1& d) {
    r.DropIf("confirmed_reward_popups", d.confirmed_reward_popups, [](const UiStateDataV1::ConfirmedRewardPopup& p) {
        return p.world_index < 0 || p.world_index >= kWorldCount || p.wave < 0 || p.wave > SavedLimits::MaxWaveNumber;
    });
}

}  // namespace ok
