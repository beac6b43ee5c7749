#pragma once
// The content side of an animator: its clips (states) with lengths, loop flags and timed events,
// and the state it starts in. Immutable once built and shared by every copy of a template.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ok {

struct AnimationEventDef {
    float time = 0.0f;  // seconds within the clip, 0 <= time <= length
    std::string name;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    float speed = 1.0f;
    std::vector<AnimationEventDef> events;  // sorted by time
    std::string next;  // state entered when a non-looping clip ends; empty: hold the last frame
};

class AnimatorController {
public:
    AnimatorController() = default;
    AnimatorController(std::vector<AnimationClip> clips, std::string defaultState, float speed = 1.0f);

    const std::vector<AnimationClip>& Clips() const { return clips_; }
    // Index of the clip, or -1.
    int FindClip(std::string_view name) const;
    int DefaultClip() const { return defaultClip_; }
    float Speed() const { return speed_; }

private:
    std::vector<AnimationClip> clips_;
    int defaultClip_ = -1;
    float speed_ = 1.0f;
};

}  // namespace ok
