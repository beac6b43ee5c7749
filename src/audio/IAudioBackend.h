#pragma once
// What the audio manager needs of a sound device. Game code never talks to the device: the
// window's mixer implements this, headless runs use NullAudioBackend and tests
// RecordingAudioBackend.
//
// - Clips are the named slots of the sound library. The backend makes (or loads) one per slot
//   when asked and tells its length, which the manager needs to know how many copies still play.
// - Voices are numbered 0..count-1 by the manager, one per sound source. A voice plays one clip
//   at a time; playing on a busy voice replaces what it played.
// - Levels are mixer parameters in dB, -80 being silence: "SFXVolume" scales every voice,
//   "MusicVolume" the music channel, "HighFilterVolume" a muffled copy of the music heard while
//   a pausing popup is open.
// - The music channel is apart from the voices: one looping clip with its own 0..1 volume, which
//   the manager moves for cross-fades. The manager keeps the play position itself.
// No call may throw or block; a device that went away just stays silent.
#include <string_view>

#include "engine/Math.h"

namespace ok {

using AudioClipId = int;
inline constexpr AudioClipId kNoAudioClip = -1;

struct AudioClipInfo {
    AudioClipId id = kNoAudioClip;  // kNoAudioClip: the slot has no sound
    float length = 0.0f;            // seconds at pitch 1
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Once per slot, at start-up.
    virtual AudioClipInfo LoadClip(std::string_view slot) = 0;
    // Once, before the first PlayVoice.
    virtual void SetVoiceCount(int count) = 0;
    // volume 0..1 before the "SFXVolume" level; pitch 1 is the clip's own speed; position is in
    // world units (the camera looks at x in [-2.8, 2.8]) and may be used to pan.
    virtual void PlayVoice(int voice, AudioClipId clip, Vec3 position, float volume, float pitch, bool loop) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void SetMixerLevel(std::string_view parameter, float dB) = 0;

    // Starts clip from startTime seconds (wrapped into the clip), looping; replaces the track.
    virtual void PlayMusic(AudioClipId clip, float startTime) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicChannelVolume(float volume) = 0;
};

}  // namespace ok
