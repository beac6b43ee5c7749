#pragma once
// The audio manager's sound device over the window's mixer. Voices 0..n-1 are mixer channels
// 0..n-1 and the music is channel n; all of them are reserved, so the bank's own PlaySound never
// takes one. Levels arrive in dB and are kept as gains: "SFXVolume" scales every voice,
// "MusicVolume" the music, and "HighFilterVolume" how much of the muffled music is heard.
// The music starts at any position by playing a rotated copy of its loop. Pitch is ignored
// (the mixer has no resampling per channel); position pans a voice left or right.
//
// The backend checks the bank's lifetime on every call: once the window's mixer closes, it
// stays silent instead of touching freed chunks, whichever of the two goes first.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_mixer.h>

#include "audio/IAudioBackend.h"
#include "frontend/sdl/MusicMuffle.h"

namespace ok {

class SoundBank;

class SdlAudioBackend final : public IAudioBackend {
public:
    // Channels left to the bank's own PlaySound beyond the reserved ones.
    static constexpr int FreeChannels = 16;
    // Widest pan at the screen's edge (1 would silence the far speaker).
    static constexpr float MaxPan = 0.6f;

    explicit SdlAudioBackend(SoundBank& bank);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    AudioClipInfo LoadClip(std::string_view slot) override;
    void SetVoiceCount(int count) override;
    void PlayVoice(int voice, AudioClipId clip, Vec3 position, float volume, float pitch, bool loop) override;
    void StopVoice(int voice) override;
    void SetMixerLevel(std::string_view parameter, float dB) override;
    void PlayMusic(AudioClipId clip, float startTime) override;
    void StopMusic() override;
    void SetMusicChannelVolume(float volume) override;

    // 10^(dB/20); -80 dB and below (and NaN) is silence.
    static float GainOf(float dB);

    // For tests and diagnostics.
    bool Alive() const;
    int VoiceCount() const { return voiceCount_; }
    int MusicChannel() const { return voiceCount_; }
    float SfxGain() const { return sfxGain_; }
    float MusicGain() const { return musicGain_; }
    AudioClipId MusicClip() const { return musicClip_; }
    float MuffleAmount() const { return muffle_.Amount(); }
    MusicMuffle& Muffle() { return muffle_; }
    // The chunk the music channel plays now (its bytes start at the requested position).
    const Mix_Chunk& MusicChunk() const { return musicChunk_; }

private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;  // null until the bank has synthesised the slot
        float length = 0.0f;
        std::string slot;
    };
    void ApplyVoiceVolume(int voice);
    void ApplyMusicVolume();
    void AttachMuffle();
    // The clip with its chunk, taken from the bank once ready; null when it cannot play yet.
    const Clip* Find(AudioClipId clip);
    void OnSlotReady(std::string_view slot);

    SoundBank& bank_;
    std::weak_ptr<const void> lifetime_;
    int rate_ = 0;
    int channels_ = 0;
    int frameBytes_ = 4;
    bool muffleSupported_ = false;
    std::vector<Clip> clips_;          // by clip id
    std::vector<float> voiceVolume_;   // by voice, before the effects level
    int voiceCount_ = 0;
    float sfxGain_ = 1.0f;
    float musicGain_ = 1.0f;
    float musicVolume_ = 1.0f;         // the manager's fade, 0..1
    AudioClipId musicClip_ = kNoAudioClip;
    // Music asked for before its loop was synthesised starts as soon as it is.
    AudioClipId pendingMusic_ = kNoAudioClip;
    std::shared_ptr<int> listenerToken_ = std::make_shared<int>(0);
    float pendingMusicStart_ = 0.0f;
    std::vector<uint8_t> musicBytes_;  // the rotated loop
    Mix_Chunk musicChunk_{};
    MusicMuffle muffle_;
};

}  // namespace ok
