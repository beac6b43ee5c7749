/*
 * Plays sound effects and music on SDL_mixer channels: voices take channels 0 to voiceCount_ - 1,
 * music takes channel voiceCount_, and those above are left to the bank. SetVoiceCount lays out
 * the channels and has to run before voices can play. Clips are named by index and may still be
 * loading: a voice whose clip is not ready is dropped, while music is remembered and started by
 * the bank's ready listener. The mixer can go away before this object, so mixer calls are made
 * only after Alive has been checked, here or in the caller.
 */
#include "frontend/sdl/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "audio/AudioManager.h"
#include "frontend/sdl/SoundBank.h"
#include "platform/Log.h"

namespace ok {

namespace {

// The length a slot gets when the mixer has gone, so throttling still behaves as with sound.
constexpr float kSilentClipLength = 0.25f;
constexpr float kHalfWidth = 2.8125f;  // the camera's half-width in world units

// A gain of 0.5 gives 64 of SDL_mixer's 128; gains above 1 are cut to full volume.
int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

float Unit(float value) { return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f; }

// SDL_mixer calls this while mixing and gives the length in bytes, so 4096 bytes are 2048 samples
// over all channels.
void MuffleEffect(int, void* stream, int length, void* muffle) {
    static_cast<MusicMuffle*>(muffle)->Process(static_cast<int16_t*>(stream),
                                               static_cast<std::size_t>(std::max(length, 0)) / sizeof(int16_t));
}

}  // namespace

SdlAudioBackend::SdlAudioBackend(SoundBank& bank) : bank_(bank), lifetime_(bank.Lifetime()) {
    if (!Alive()) return;
    Uint16 format = 0;
    // Asks for the format the device really opened with; PlayMusic needs the rate to turn seconds
    // into frames.
    Mix_QuerySpec(&rate_, &format, &channels_);
    frameBytes_ = bank_.BytesPerFrame();
    // The filter reads native 16-bit samples, so with another format music plays unfiltered.
    muffleSupported_ = format == AUDIO_S16SYS;
    muffle_.Configure(rate_, channels_);
    clips_.reserve(64);
    // The token dies with this backend: a bank that outlives it then calls nothing.
    bank_.SetReadyListener([this, token = std::weak_ptr<int>(listenerToken_)](std::string_view slot) {
        if (!token.expired()) OnSlotReady(slot);
    });
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!Alive()) return;
    // The bound is inclusive to reach the music channel, which reads from this object's own
    // buffer.
    for (int channel = 0; channel <= voiceCount_; ++channel) Mix_HaltChannel(channel);
    // The effect points at this object: it must not outlive it even on a channel that never started.
    Mix_UnregisterEffect(voiceCount_, MuffleEffect);
    // Gives the reserved channels back for general use.
    Mix_ReserveChannels(0);
}

bool SdlAudioBackend::Alive() const { return !lifetime_.expired(); }

// -20 dB gives 0.1. Positive infinity gives 1, while NaN and negative infinity give 0. Positive
// levels exceed 1 here and are cut in MixVolume, after the sound's own volume is applied.
float SdlAudioBackend::GainOf(float dB) {
    if (!std::isfinite(dB)) return dB > 0.0f ? 1.0f : 0.0f;
    if (dB <= AudioManager::SilenceDb) return 0.0f;
    return std::pow(10.0f, dB / 20.0f);
}

AudioClipInfo SdlAudioBackend::LoadClip(std::string_view slot) {
    Clip clip;
    if (Alive()) {
        clip.chunk = bank_.Chunk(slot);
        // A slot still loading gets an id all the same, and Find fetches its chunk later; a slot
        // neither loaded nor pending gets an empty result.
        if (clip.chunk == nullptr && !bank_.IsPending(slot)) return {};
        clip.slot = std::string(slot);
        clip.length = bank_.ClipSeconds(slot);
    } else {
        clip.length = kSilentClipLength;
    }
    clips_.push_back(clip);
    // The id is the index in clips_. Entries are not removed or shared, so ids stay valid and
    // loading a slot twice gives two.
    return {static_cast<AudioClipId>(clips_.size() - 1), clip.length};
}

// Returns null for a bad id or a clip without sound yet. The pointer goes stale when LoadClip
// grows the list.
const SdlAudioBackend::Clip* SdlAudioBackend::Find(AudioClipId clip) {
    if (clip < 0 || static_cast<std::size_t>(clip) >= clips_.size()) return nullptr;
    Clip& found = clips_[static_cast<std::size_t>(clip)];
    if (found.chunk == nullptr && !found.slot.empty() && Alive()) found.chunk = bank_.Chunk(found.slot);
    return found.chunk != nullptr ? &found : nullptr;
}

void SdlAudioBackend::OnSlotReady(std::string_view slot) {
    if (pendingMusic_ == kNoAudioClip) return;
    // Safe to index, since PlayMusic checks the range before storing a pending clip. The music
    // begins at the start time first asked for, not moved on by the wait.
    const Clip& waiting = clips_[static_cast<std::size_t>(pendingMusic_)];
    if (waiting.slot == slot) PlayMusic(pendingMusic_, pendingMusicStart_);
}

void SdlAudioBackend::SetVoiceCount(int count) {
    if (Alive()) {
        // Whatever the bank started on the channels about to be reserved is cut, so they are ours.
        for (int channel = 0; channel <= voiceCount_; ++channel) Mix_HaltChannel(channel);
        // Has to happen before voiceCount_ changes, as the old count is the channel the effect
        // sits on.
        Mix_UnregisterEffect(voiceCount_, MuffleEffect);
    }
    voiceCount_ = std::max(count, 0);
    voiceVolume_.assign(static_cast<std::size_t>(voiceCount_), 1.0f);
    // Playing music is cut and must be started again, but a pending track keeps waiting.
    musicClip_ = kNoAudioClip;
    if (!Alive()) return;
    const int needed = voiceCount_ + 1 + FreeChannels;
    // An argument of -1 just asks for the count. Channels are added but not taken away, as
    // shrinking would stop sounds on the upper ones.
    if (Mix_AllocateChannels(-1) < needed) Mix_AllocateChannels(needed);
    for (int channel = 0; channel <= voiceCount_; ++channel) Mix_HaltChannel(channel);
    // Keeps sounds played on "any free channel" off the voices and the music.
    Mix_ReserveChannels(voiceCount_ + 1);
    for (int voice = 0; voice < voiceCount_; ++voice) ApplyVoiceVolume(voice);
    ApplyMusicVolume();
}

// Checks nothing itself: callers make sure the voice is in range and the mixer is alive.
void SdlAudioBackend::ApplyVoiceVolume(int voice) {
    Mix_Volume(voice, MixVolume(voiceVolume_[static_cast<std::size_t>(voice)] * sfxGain_));
}

void SdlAudioBackend::ApplyMusicVolume() { Mix_Volume(voiceCount_, MixVolume(musicVolume_ * musicGain_)); }

void SdlAudioBackend::PlayVoice(int voice, AudioClipId clip, Vec3 position, float volume, float, bool loop) {
    if (voice < 0 || voice >= voiceCount_ || !Alive()) return;
    const Clip* found = Find(clip);
    if (found == nullptr) return;
    // Set before playback so the first block already has the right level.
    voiceVolume_[static_cast<std::size_t>(voice)] = Unit(volume);
    ApplyVoiceVolume(voice);
    if (Mix_PlayChannel(voice, found->chunk, loop ? -1 : 0) < 0) return;
    // Left of the screen sounds left. Centred sounds skip the effect (it costs a copy per block).
    const float x = std::isfinite(position.x) ? position.x : 0.0f;
    const float pan = std::clamp(x / kHalfWidth, -1.0f, 1.0f) * MaxPan;
    // Returning without panning is enough, because SDL_mixer drops a channel's effects when its
    // sound ends or is replaced.
    if (std::fabs(pan) < 0.02f) return;
    const auto side = [](float level) { return static_cast<Uint8>(std::lround(std::clamp(level, 0.0f, 1.0f) * 255.0f)); };
    // Comes after the start for the same reason. The near side stays full and the far one drops: a
    // pan of 0.5 gives left 128, right 255.
    Mix_SetPanning(voice, side(1.0f - pan), side(1.0f + pan));
}

void SdlAudioBackend::StopVoice(int voice) {
    if (voice < 0 || voice >= voiceCount_ || !Alive()) return;
    Mix_HaltChannel(voice);
}

// Levels are stored even when the mixer is gone; a change to sound effects reaches voices already
// playing.
void SdlAudioBackend::SetMixerLevel(std::string_view parameter, float dB) {
    const float gain = GainOf(dB);
    if (parameter == AudioManager::SFXVolumeParameter) {
        sfxGain_ = gain;
        if (!Alive()) return;
        for (int voice = 0; voice < voiceCount_; ++voice) ApplyVoiceVolume(voice);
    } else if (parameter == AudioManager::MusicVolumeParameter) {
        musicGain_ = gain;
        if (Alive()) ApplyMusicVolume();
    } else if (parameter == AudioManager::HighFilterVolumeParameter) {
        muffle_.SetAmount(gain);
    } else {
        Log::Warning("Unknown mixer parameter " + std::string(parameter));
    }
}

// Needed after each start of the music, since starting a channel clears its effects.
void SdlAudioBackend::AttachMuffle() {
    if (muffleSupported_) Mix_RegisterEffect(voiceCount_, MuffleEffect, nullptr, &muffle_);
}

void SdlAudioBackend::PlayMusic(AudioClipId clip, float startTime) {
    const Clip* found = Find(clip);
    if (found == nullptr || !Alive()) {
        // Comes first because it also clears the pending clip, which is then set again if this one
        // is still loading.
        StopMusic();
        if (Alive() && clip >= 0 && static_cast<std::size_t>(clip) < clips_.size() &&
            bank_.IsPending(clips_[static_cast<std::size_t>(clip)].slot)) {
            pendingMusic_ = clip;
            pendingMusicStart_ = startTime;
        }
        return;
    }
    pendingMusic_ = kNoAudioClip;
    // Halting first: once it returns the mixer no longer reads the rotated copy.
    Mix_HaltChannel(voiceCount_);
    const std::size_t frameBytes = static_cast<std::size_t>(std::max(frameBytes_, 1));
    // Counts whole frames, so stray bytes at the end are left out and channels cannot swap at the
    // loop point.
    const std::size_t frames = found->chunk->alen / frameBytes;
    if (frames == 0) return;
    std::size_t first = 0;
    if (std::isfinite(startTime) && startTime > 0.0f && found->length > 0.0f) {
        // A start past the end wraps: 65 s into a 60 s loop is 5 s, or frame 220500 at 44100 Hz.
        const double seconds = std::fmod(static_cast<double>(startTime), static_cast<double>(found->length));
        first = std::min(static_cast<std::size_t>(seconds * rate_), frames - 1);
    }
    // The loop rotated to begin at the start time: looping it is the same as seeking once.
    const std::size_t bytes = frames * frameBytes, head = first * frameBytes;
    musicBytes_.resize(bytes);
    // Copies the tail, then the head: frames A B C D E with first = 2 become C D E A B.
    std::memcpy(musicBytes_.data(), found->chunk->abuf + head, bytes - head);
    std::memcpy(musicBytes_.data() + (bytes - head), found->chunk->abuf, head);
    // The leading 0 marks the buffer as not owned by the mixer, so SDL_mixer will not free the
    // vector's memory.
    musicChunk_ = Mix_Chunk{0, musicBytes_.data(), static_cast<Uint32>(bytes), MIX_MAX_VOLUME};
    ApplyMusicVolume();
    if (Mix_PlayChannel(voiceCount_, &musicChunk_, -1) < 0) return;
    musicClip_ = clip;
    AttachMuffle();
}

void SdlAudioBackend::StopMusic() {
    musicClip_ = kNoAudioClip;
    // Without this, a track still loading would start by itself after the stop.
    pendingMusic_ = kNoAudioClip;
    if (Alive()) Mix_HaltChannel(voiceCount_);
}

void SdlAudioBackend::SetMusicChannelVolume(float volume) {
    musicVolume_ = Unit(volume);
    if (Alive()) ApplyMusicVolume();
}

}  // namespace ok
