#pragma once
// Where in the run an action happened, so a replay applies it at the same point: between two
// frames (a script's press), or inside a frame — while the input is handled (a button under
// the pointer), when the battle routes its taps (a spot), or when the panels update (a held
// upgrade button repeating). The battle marks the last two as its frame reaches them.
#include <cstdint>
#include <functional>
#include <string_view>
#include <optional>

namespace ok {

enum class ActionPhase : uint8_t { BetweenFrames, Input, Taps, Panels };

[[nodiscard]] std::string_view ActionPhaseName(ActionPhase phase);
[[nodiscard]] std::optional<ActionPhase> ActionPhaseNamed(std::string_view name);

class ActionMoment {
public:
    // The battle's frame has reached this point.
    static void Reach(ActionPhase phase);
    // The point the running code is at now.
    [[nodiscard]] static ActionPhase Current();
    // A replay's hook, called at every point Reach marks.
    static void SetPlayback(std::function<void(ActionPhase)> playback);
};

}  // namespace ok
