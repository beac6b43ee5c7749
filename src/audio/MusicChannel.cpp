/*
 * Runs a small state machine over one volume. ChangeTo stores the wanted clip and starts a fade to
 * 0; Update moves the volume and, once there, has Assign start the stored clip and fade up to 1.
 * Without a backend the phases, volume and position still advance.
 */
#include "audio/MusicChannel.h"

#include <algorithm>
#include <cmath>

#include "audio/IAudioBackend.h"

namespace ok {

namespace {
constexpr float kHalf = MusicChannel::TransitionTime * 0.5f;

float Wrap(float seconds, const AudioClip* clip) {
    if (!std::isfinite(seconds) || seconds < 0.0f) return 0.0f;
    // A zero length would make fmod return NaN, so that position just grows; with length 4, 9.5
    // wraps to 1.5.
    if (clip == nullptr || clip->length <= 0.0f) return seconds;
    return std::fmod(seconds, clip->length);
}
}  // namespace

void MusicChannel::ChangeTo(const AudioClip* clip, float startTime) {
    next_ = clip;
    nextStart_ = startTime;
    // A fade-out already running is not restarted; it picks up the newly stored clip when it ends.
    if (phase_ != Phase::FadingOut) BeginFade(Phase::FadingOut, 0.0f);
}

void MusicChannel::BeginFade(Phase phase, float to) {
    phase_ = phase;
    fadeFrom_ = volume_;
    fadeTo_ = to;
    fadeElapsed_ = 0.0f;
}

void MusicChannel::SetVolume(float volume) {
    volume_ = volume;
    if (backend_ != nullptr) backend_->SetMusicChannelVolume(volume);
}

void MusicChannel::Assign() {
    assigned_ = next_;
    if (assigned_ == nullptr) {
        if (backend_ != nullptr) backend_->StopMusic();
        position_ = 0.0f;
        return;
    }
    position_ = Wrap(nextStart_, assigned_);
    if (backend_ != nullptr) backend_->PlayMusic(assigned_->id, position_);
    BeginFade(Phase::FadingIn, 1.0f);
}

void MusicChannel::Update(float realDt) {
    const float dt = std::isfinite(realDt) && realDt > 0.0f ? realDt : 0.0f;
    if (assigned_ != nullptr) position_ = Wrap(position_ + dt, assigned_);
    if (phase_ == Phase::Idle) return;
    fadeElapsed_ += dt;
    const float t = std::min(fadeElapsed_ / kHalf, 1.0f);
    SetVolume(fadeFrom_ + (fadeTo_ - fadeFrom_) * t);
    if (t < 1.0f) return;
    if (phase_ == Phase::FadingIn) {
        phase_ = Phase::Idle;
        return;
    }
    // Idle comes before Assign, whose BeginFade sets FadingIn; swapped, the new track would stay
    // at volume 0.
    phase_ = Phase::Idle;
    Assign();
}

}  // namespace ok
