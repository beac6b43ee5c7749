#pragma once
// Plays every sound of the game: one-shot effects from a ring of sources (the eleventh sound at
// once cuts the oldest), a separate ring for the few sounds that must always be heard, looping
// effects that hold a source until stopped, and one music channel with a stack of tracks.
//
//   if (AudioManager* audio = AudioManager::Get()) audio->PlayOneShot(audio->Library().EnemyKill);
//
// The manager is process-wide (made by the app over its sound device, absent in code that runs
// without one: every caller checks). Init builds the pools once; Start applies the settings'
// levels and queues the music, at each battle set-up. It ticks itself once per frame through a
// persistent routine: it muffles the music while a pausing popup is open, counts finished
// copies of the throttled effects and runs the music fades. Nothing allocates per played sound.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "audio/AudioLibrary.h"
#include "audio/IAudioBackend.h"
#include "audio/IAudioUiState.h"
#include "audio/MusicChannel.h"
#include "audio/SoundSource.h"
#include "audio/SoundSourceQueue.h"
#include "engine/Random.h"
#include "engine/Routines.h"

namespace ok {

class AudioManager {
public:
    static constexpr float SilenceDb = -80.0f;
    static constexpr std::string_view SFXVolumeParameter = "SFXVolume";
    static constexpr std::string_view MusicVolumeParameter = "MusicVolume";
    static constexpr std::string_view HighFilterVolumeParameter = "HighFilterVolume";

    // The manager, or null when the app made none.
    static AudioManager* Get();

    // The player's sound switches, as the settings keep them (they sit above the sound and hand
    // them down once they exist). Unset: both on, as fresh settings have them.
    struct SoundSwitches {
        bool sound = true;
        bool music = true;
    };
    using SwitchesSource = SoundSwitches (*)();
    static SwitchesSource& switchesSource();
    // Makes the process's manager over a device the caller keeps alive (replacing any earlier one);
    // Reset before that device goes away, as the manager silences its voices when it ends.
    static AudioManager& Create(IAudioBackend& backend);
    static AudioManager& Create(std::unique_ptr<IAudioBackend> backend);
    // Forgets the manager (tests, shut-down).
    static void Reset();

    explicit AudioManager(IAudioBackend& backend);
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Pool sizes and the music level; read by Init.
    int maxOneShotSources = 10;
    int maxLoopingSources = 10;
    int maxHighPrioritySources = 10;
    float musicVolumeMax = -11.0f;

    // Builds the pools, loads the library and starts the tick; later calls do nothing.
    void Init();
    bool Initialized() const { return initialized_; }
    // The battle set-up: Init, the levels of the sound and music settings, and the music track
    // resumed at musicStartTime (where the previous run left it).
    void Start(float musicStartTime);
    // Where the manager asks about open panels (null: never muted, never muffled).
    void SetUiState(const IAudioUiState* ui) { ui_ = ui; }
    // The variation's own random sequence, so sounds never disturb the battle's.
    void SetRandomSeed(uint64_t seed) { random_.InitState(seed); }

    AudioLibrary& Library() { return library_; }

    void SetSFXVolume(float dB);
    void SetMusicVolume(float dB);
    void SetMusicFilter(bool filter);

    // --- Plain clips ---
    SoundHandle PlayOneShot(const AudioClip* clip) { return PlayOneShotEffect(clip, {}, 1.0f, 1.0f); }
    SoundHandle PlayOneShotHighPriority(const AudioClip* clip) { return PlayOneShotEffectHighPriority(clip, {}, 1.0f, 1.0f); }
    SoundHandle PlayOneShotEffect(const AudioClip* clip, Vec3 position, float volumeScale, float pitchScale);
    SoundHandle PlayOneShotEffectHighPriority(const AudioClip* clip, Vec3 position, float volumeScale, float pitchScale);
    SoundHandle PlayLoopingEffect(const AudioClip* clip, Vec3 position, float volumeScale, float pitchScale);

    // --- Throttled effects ---
    SoundHandle PlayOneShot(AudioClipAdvanced& clip) { return PlayOneShotEffect(clip, {}); }
    SoundHandle PlayOneShotEffect(AudioClipAdvanced& clip, Vec3 position);
    SoundHandle PlayLooping(AudioClipAdvanced& clip) { return PlayLoopingEffect(clip, {}); }
    SoundHandle PlayLoopingEffect(AudioClipAdvanced& clip, Vec3 position);
    // Stops a loop started with PlayLoopingEffect; a handle that no longer holds that loop
    // (already stopped, or its source reused) does nothing.
    void StopLoopingAudio(SoundHandle source, AudioClipAdvanced& clip);
    // The same for a loop of a plain clip.
    void StopLoopingAudio(SoundHandle source);

    // A slot by name, for code that only knows the name: throttled slots go through their
    // throttle, plain ones through the high-priority ring when asked. Unknown names are logged.
    SoundHandle PlaySlot(std::string_view slot, bool highPriority = false);
    // A loop by slot name, for code that keeps a plain number: 0 when nothing started. Stopping
    // an ended or unknown number does nothing; numbers are never reused.
    int StartLoopingSlot(std::string_view slot);
    void StopLoopingSlot(int loop);
    // A running loop's volume (1 as started); the voice picks it up from the loop's start.
    void SetLoopingSlotVolume(int loop, float volume);

    // --- Music ---
    void AddMusicTrack(const AudioClip* clip, float startTime);
    void RemoveMusicTrack(const AudioClip* clip);
    bool HasMusicTrack(const AudioClip* clip) const;
    float CurrentMusicTime() const { return music_.Position(); }
    void PlayMusic(const AudioClip* clip, float startTime);
    const AudioClip* CurrentMusicTrack() const { return m_CurrentMusicTrack; }
    const MusicChannel& GetMusicChannel() const { return music_; }

    // One frame with the real frame time; the tick routine calls it.
    void Update(float realDt);

    // Sources free in each ring (tests, diagnostics).
    std::size_t FreeOneShotSources() const { return oneShotSources.Size(); }
    std::size_t FreeLoopingSources() const { return loopingSources.Size(); }
    std::size_t FreeHighPrioritySources() const { return highPrioritySources.Size(); }

private:
    struct NamedLoop {
        int id = 0;  // 0: free
        SoundHandle source;
        AudioClipAdvanced* clip = nullptr;  // null for a plain clip
    };
    struct PendingRelease {
        AudioClipAdvanced* clip;
        double at;  // real time
    };

    SoundHandle PlayFromRing(SoundSourceQueue& ring, const AudioClip* clip, Vec3 position, float volumeScale,
                             float pitchScale, std::string_view emptyError);
    // One of the asset's clips, or null (logged) when the chosen one is missing.
    const AudioClip* PickClip(const AudioClipAdvanced& clip);
    float PickPitch(const AudioClipAdvanced& clip);
    void SetLevel(int index, std::string_view parameter, float dB);
    bool OwnsLoopingSource(const SoundSource* source) const;
    void StartTick();

    IAudioBackend& backend_;
    std::unique_ptr<IAudioBackend> ownedBackend_;
    const IAudioUiState* ui_ = nullptr;
    AudioLibrary library_;
    Random random_{0x5eed5u};
    bool initialized_ = false;

    std::vector<SoundSource> sources_;  // every voice; the rings point into it
    SoundSourceQueue oneShotSources;
    SoundSourceQueue loopingSources;
    SoundSourceQueue highPrioritySources;
    std::vector<PendingRelease> pending_;
    std::vector<NamedLoop> namedLoops_;  // one entry per looping source
    int lastLoopId_ = 0;

    MusicChannel music_;  // m_MusicSoundSource
    const AudioClip* m_CurrentMusicTrack = nullptr;
    std::vector<const AudioClip*> m_ActiveMusicTracks;
    std::vector<float> m_ActiveMusicTrackTimes;

    float levels_[3];  // last levels sent, so a frame that changes nothing sends nothing
    RoutineId tick_ = 0;
};

}  // namespace ok
