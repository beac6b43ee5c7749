#pragma once
// The silent device: headless runs, and windows without a sound card. Every slot gets a clip of a
// fixed nominal length, so throttling and the music stack behave as they do with sound.
#include "audio/IAudioBackend.h"

namespace ok {

class NullAudioBackend final : public IAudioBackend {
public:
    explicit NullAudioBackend(float clipLength = 0.25f) : clipLength_(clipLength) {}

    AudioClipInfo LoadClip(std::string_view) override { return {nextId_++, clipLength_}; }
    void SetVoiceCount(int) override {}
    void PlayVoice(int, AudioClipId, Vec3, float, float, bool) override {}
    void StopVoice(int) override {}
    void SetMixerLevel(std::string_view, float) override {}
    void PlayMusic(AudioClipId, float) override {}
    void StopMusic() override {}
    void SetMusicChannelVolume(float) override {}

private:
    float clipLength_;
    AudioClipId nextId_ = 0;
};

}  // namespace ok
