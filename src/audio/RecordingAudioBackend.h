#pragma once
// A device that only writes down what it was asked to do: for tests of anything that plays
// sound, and for headless tools that count what would have been heard. Clips get a default
// length unless one is set per slot; a slot can be made missing to test the fallbacks.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio/IAudioBackend.h"

namespace ok {

class RecordingAudioBackend final : public IAudioBackend {
public:
    enum class Kind { PlayVoice, StopVoice, MixerLevel, PlayMusic, StopMusic, MusicChannelVolume };
    struct Call {
        Kind kind;
        int voice = -1;
        std::string slot;       // the clip's slot, or the mixer parameter
        Vec3 position;
        float volume = 0.0f;    // voice or music channel volume
        float pitch = 0.0f;
        bool loop = false;
        float value = 0.0f;     // dB level, or the music start time
    };

    explicit RecordingAudioBackend(float defaultLength = 0.5f) : defaultLength_(defaultLength) {}

    // Before the manager loads its library.
    void SetClipLength(std::string_view slot, float seconds) { lengths_[std::string(slot)] = seconds; }
    void SetMissing(std::string_view slot) { lengths_[std::string(slot)] = -1.0f; }

    AudioClipInfo LoadClip(std::string_view slot) override;
    void SetVoiceCount(int count) override { voiceCount_ = count; }
    void PlayVoice(int voice, AudioClipId clip, Vec3 position, float volume, float pitch, bool loop) override;
    void StopVoice(int voice) override;
    void SetMixerLevel(std::string_view parameter, float dB) override;
    void PlayMusic(AudioClipId clip, float startTime) override;
    void StopMusic() override;
    void SetMusicChannelVolume(float volume) override;

    const std::vector<Call>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }
    // Calls of one kind, optionally only those of one slot.
    std::vector<Call> CallsOf(Kind kind, std::string_view slot = {}) const;
    int CountPlays(std::string_view slot) const;
    // The last level set for a mixer parameter (NaN when never set).
    float Level(std::string_view parameter) const;
    float MusicChannelVolume() const { return musicVolume_; }
    // The slot the music channel plays now ("" when none).
    const std::string& MusicSlot() const { return musicSlot_; }
    int VoiceCount() const { return voiceCount_; }
    const std::string& SlotName(AudioClipId id) const;

private:
    float defaultLength_;
    std::map<std::string, float, std::less<>> lengths_;
    std::vector<std::string> slots_;  // by clip id
    std::map<std::string, float, std::less<>> levels_;
    std::vector<Call> calls_;
    std::string musicSlot_;
    float musicVolume_ = 1.0f;
    int voiceCount_ = 0;
};

}  // namespace ok
