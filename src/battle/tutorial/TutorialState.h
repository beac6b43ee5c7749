#pragma once
// The steps a new player is walked through. The values are stable: other systems compare them.
#include <cstdint>
#include <string_view>

namespace ok {

enum class TutorialState : int32_t {
    TUTORIAL_START = 0,
    TUTORIAL_FORCE_BUY_CHIPCANNON = 1,
    TUTURIAL_WATCH_WAVE_1_DEFEAT = 2,
    TUTORIAL_GET_REWARD = 3,
    TUTORIAL_DONE = 4,
};

constexpr std::string_view TutorialStateName(TutorialState state) {
    switch (state) {
        case TutorialState::TUTORIAL_START: return "TUTORIAL_START";
        case TutorialState::TUTORIAL_FORCE_BUY_CHIPCANNON: return "TUTORIAL_FORCE_BUY_CHIPCANNON";
        case TutorialState::TUTURIAL_WATCH_WAVE_1_DEFEAT: return "TUTURIAL_WATCH_WAVE_1_DEFEAT";
        case TutorialState::TUTORIAL_GET_REWARD: return "TUTORIAL_GET_REWARD";
        case TutorialState::TUTORIAL_DONE: return "TUTORIAL_DONE";
    }
    return "Unknown";
}

}  // namespace ok
