#pragma once
// One voice of the audio manager's pools. A source plays one clip at a time; its generation
// moves on with every start, so a handle kept for a looping sound stops that sound and never a
// later one that reused the source.
#include <cstdint>

#include "audio/AudioClip.h"
#include "engine/Math.h"

namespace ok {

class SoundSource {
public:
    explicit SoundSource(int voice = -1) : voice_(voice) {}

    int Voice() const { return voice_; }
    uint32_t Generation() const { return generation_; }
    const AudioClip* Clip() const { return clip_; }
    bool IsLooping() const { return playing_ && loop_; }
    // A one-shot plays until its clip's length has passed (real time); a loop until stopped.
    bool IsPlaying(double now) const { return playing_ && (loop_ || now < endsAt_); }

    Vec3 position;
    float pitch = 1.0f;
    float volume = 1.0f;

private:
    friend class AudioManager;

    void Started(const AudioClip* clip, bool loop, double now, float effectiveLength) {
        ++generation_;
        clip_ = clip;
        loop_ = loop;
        playing_ = true;
        endsAt_ = now + effectiveLength;
    }
    void Stopped() {
        playing_ = false;
        loop_ = false;
    }

    int voice_;
    uint32_t generation_ = 0;
    const AudioClip* clip_ = nullptr;
    bool loop_ = false;
    bool playing_ = false;
    double endsAt_ = 0.0;
};

// What a play returns: the source used, for as long as it still plays that very sound.
class SoundHandle {
public:
    SoundHandle() = default;
    explicit SoundHandle(SoundSource* source) : source_(source), generation_(source ? source->Generation() : 0) {}

    // The source, or null when nothing was played or the source has moved on to another sound.
    SoundSource* Get() const { return source_ != nullptr && source_->Generation() == generation_ ? source_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const SoundHandle&) const = default;

private:
    SoundSource* source_ = nullptr;
    uint32_t generation_ = 0;
};

}  // namespace ok
