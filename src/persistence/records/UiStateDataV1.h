#pragma once
// "ui_state": the reward popups the player has already confirmed, so none is shown twice.
#include <vector>

#include "persistence/RecordJson.h"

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

}  // namespace ok
