#pragma once
// The single music channel: one looping track, changed with a cross-fade (the old track fades
// out over half the transition, the new one starts at its start time and fades in over the other
// half). A change asked for while one is under way takes over: the channel fades out from where
// it is and then starts the latest track, so quick changes never stack fades or lose the last word.
// It also keeps the play position, advanced by real time and wrapped at the track's length.
#include "audio/AudioClip.h"

namespace ok {

class IAudioBackend;

class MusicChannel {
public:
    static constexpr float TransitionTime = 1.0f;

    void Attach(IAudioBackend* backend) { backend_ = backend; }

    // Fades to clip (null: to silence), starting it at startTime.
    void ChangeTo(const AudioClip* clip, float startTime);
    void Update(float realDt);

    // The track assigned to the channel now (during a fade-out, still the old one).
    const AudioClip* Assigned() const { return assigned_; }
    float Position() const { return position_; }
    float Volume() const { return volume_; }
    bool Fading() const { return phase_ != Phase::Idle; }

private:
    enum class Phase { Idle, FadingOut, FadingIn };
    void BeginFade(Phase phase, float to);
    void SetVolume(float volume);
    void Assign();

    IAudioBackend* backend_ = nullptr;
    const AudioClip* assigned_ = nullptr;
    const AudioClip* next_ = nullptr;
    float nextStart_ = 0.0f;
    float position_ = 0.0f;
    float volume_ = 1.0f;
    Phase phase_ = Phase::Idle;
    float fadeFrom_ = 0.0f;
    float fadeTo_ = 0.0f;
    float fadeElapsed_ = 0.0f;
};

}  // namespace ok
