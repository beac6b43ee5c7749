#include "frontend/sdl/SoundBank.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "frontend/sdl/SoundSynth.h"
#include "platform/Log.h"

namespace ok {

SoundBank::~SoundBank() { Close(); }

bool SoundBank::Open() {
    if (open_) return true;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Sound disabled, no audio: ") + SDL_GetError());
            return false;
        }
        audioStarted_ = true;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Sound disabled, mixer failed: ") + Mix_GetError());
        Close();
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    rate_ = frequency;
    format_ = format;
    channels_ = channels;
    open_ = true;
    lifetime_ = std::make_shared<int>(0);
    Mix_AllocateChannels(32);
    for (const SoundRecipe& recipe : SoundSynth::Recipes()) Make(recipe.slot);
    SetMasterVolume(master_);
    return true;
}

SoundBank::Clip* SoundBank::Make(std::string_view slot) {
    const std::vector<int16_t> mono = SoundSynth::Render(SoundSynth::RecipeFor(slot), rate_);
    const int outChannels = std::max(channels_, 1);
    std::vector<int16_t> interleaved(mono.size() * static_cast<std::size_t>(outChannels));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        for (int c = 0; c < outChannels; ++c) interleaved[i * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(c)] = mono[i];
    }
    Clip clip;
    SDL_AudioCVT cvt;
    const int build = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(outChannels), rate_, format_,
                                        static_cast<Uint8>(outChannels), rate_);
    const std::size_t bytes = interleaved.size() * sizeof(int16_t);
    if (build > 0) {
        clip.bytes.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(clip.bytes.data(), interleaved.data(), bytes);
        cvt.buf = clip.bytes.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
        clip.bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else if (build == 0) {
        clip.bytes.resize(bytes);
        std::memcpy(clip.bytes.data(), interleaved.data(), bytes);
    } else {
        return nullptr;
    }
    auto [it, inserted] = chunks_.emplace(std::string(slot), std::move(clip));
    Clip& stored = it->second;
    stored.chunk = Mix_QuickLoad_RAW(stored.bytes.data(), static_cast<Uint32>(stored.bytes.size()));
    return &stored;
}

void SoundBank::Close() {
    lifetime_.reset();
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [slot, clip] : chunks_) {
            if (clip.chunk != nullptr) Mix_FreeChunk(clip.chunk);
        }
        Mix_CloseAudio();
    }
    chunks_.clear();
    open_ = false;
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
    }
}

Mix_Chunk* SoundBank::Chunk(std::string_view slot) {
    if (!open_) return nullptr;
    auto it = chunks_.find(slot);
    Clip* clip = it != chunks_.end() ? &it->second : nullptr;
    if (clip == nullptr) {
        Log::Warning("No recipe for sound slot " + std::string(slot) + ", using a blip");
        clip = Make(slot);
    }
    return clip != nullptr ? clip->chunk : nullptr;
}

int SoundBank::BytesPerFrame() const {
    return std::max(channels_, 1) * std::max(static_cast<int>(SDL_AUDIO_BITSIZE(format_)) / 8, 1);
}

int SoundBank::PlaySound(std::string_view slot, float volume, int loops) {
    Mix_Chunk* chunk = Chunk(slot);
    if (chunk == nullptr) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loops);
    if (channel < 0) return -1;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume * master_, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    ++plays_;
    return channel;
}

void SoundBank::StopChannel(int channel) {
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

void SoundBank::StopAll() {
    if (open_) Mix_HaltChannel(-1);
}

void SoundBank::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace ok
