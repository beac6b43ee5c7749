/*
 * Remembers the last phase the battle's frame reached and works out from it where the running code
 * stands. Reach stores the frame number with the phase and then calls the replay hook; Current
 * trusts the stored phase only within that same frame.
 */
#include "ui/actions/ActionMoment.h"

#include <array>

#include "engine/MainLoop.h"
#include "engine/Time.h"

namespace ok {
namespace {

struct Marker {
    uint64_t frame = 0;
    ActionPhase phase = ActionPhase::Input;
};

Marker& LastMarker() {
    static Marker marker;
    return marker;
}

std::function<void(ActionPhase)>& Playback() {
    static std::function<void(ActionPhase)> playback;
    return playback;
}

// Indexed by the ActionPhase value, so the order must follow the enum.
constexpr std::array<std::string_view, 4> kNames{"", "input", "taps", "panels"};

}  // namespace

std::string_view ActionPhaseName(ActionPhase phase) { return kNames[static_cast<std::size_t>(phase)]; }

std::optional<ActionPhase> ActionPhaseNamed(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<ActionPhase>(i);
    }
    return std::nullopt;
}

void ActionMoment::Reach(ActionPhase phase) {
    // Stored before the hook runs, so an action replayed from the hook sees this phase in Current.
    LastMarker() = {Time::FrameCount(), phase};
    if (Playback()) Playback()(phase);
}

ActionPhase ActionMoment::Current() {
    if (!MainLoop::InFrame()) return ActionPhase::BetweenFrames;
    // After Taps is marked in frame 10, frame 11 reports Input until its own first mark.
    const Marker& marker = LastMarker();
    // A frame starts with its input; the battle's marks come later in the same frame.
    return marker.frame == Time::FrameCount() ? marker.phase : ActionPhase::Input;
}

void ActionMoment::SetPlayback(std::function<void(ActionPhase)> playback) { Playback() = std::move(playback); }

}  // namespace ok
