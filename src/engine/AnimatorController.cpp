/*
 * Repairs the clip list once, at construction, so that lengths, speeds and event times are finite
 * and non-negative afterwards, then finds the starting clip with the same name lookup that callers
 * use.
 */
#include "engine/AnimatorController.h"

#include <algorithm>
#include <cmath>

namespace ok {

AnimatorController::AnimatorController(std::vector<AnimationClip> clips, std::string defaultState, float speed)
    : clips_(std::move(clips)), speed_(std::isfinite(speed) && speed > 0.0f ? speed : (speed == 0.0f ? 0.0f : 1.0f)) {
    // Each length is repaired before its events, being the clamp's upper bound: with length 2, an
    // event at 3.5 moves to 2.
    for (AnimationClip& clip : clips_) {
        if (!std::isfinite(clip.length) || clip.length < 0.0f) clip.length = 0.0f;
        if (!std::isfinite(clip.speed) || clip.speed < 0.0f) clip.speed = 1.0f;
        for (AnimationEventDef& e : clip.events) {
            if (!std::isfinite(e.time)) e.time = 0.0f;
            e.time = std::clamp(e.time, 0.0f, clip.length);
        }
        // Stable, so events at the same time keep their listed order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
    }
    defaultClip_ = FindClip(defaultState);
    if (defaultClip_ < 0 && !clips_.empty()) defaultClip_ = 0;
}

int AnimatorController::FindClip(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace ok
