/*
 * Opens the SDL mixer and turns sound recipes into chunks in the mixer's own format. Open starts a
 * worker that synthesises the slots and queues their bytes in ready_; Adopt, on the main thread,
 * moves them into chunks_ and tells the listener. Only that queue, its counter and two flags are
 * shared between the threads, so chunks_ needs no lock. PlaySound gets its chunk through Chunk,
 * which adopts finished slots first. Close stops the worker before it frees anything.
 */
#include "frontend/sdl/SoundBank.h"

#include <algorithm>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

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
    // The device may settle on another rate or channel count than requested, so everything later
    // uses the values read back here.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    rate_ = frequency;
    format_ = format;
    channels_ = channels;
    open_ = true;
    lifetime_ = std::make_shared<int>(0);
    Mix_AllocateChannels(32);
    SetMasterVolume(master_);

    // Short effects first, the long music loops last: a click in the first second is likelier.
    std::vector<std::string_view> order;
    for (const SoundRecipe& recipe : SoundSynth::Recipes()) order.push_back(recipe.slot);
    std::stable_sort(order.begin(), order.end(), [this](std::string_view a, std::string_view b) {
        return SoundSynth::SampleCount(*SoundSynth::Find(a), rate_) < SoundSynth::SampleCount(*SoundSynth::Find(b), rate_);
    });
    stop_ = false;
    synthesising_ = true;
    // The mixer's settings are copied into the thread, so it does not read those members while it
    // runs. It still uses stop_ and the queue through this, which is why it must be joined before
    // the bank goes away.
    worker_ = std::thread([this, order = std::move(order), rate = rate_, fmt = format_, ch = channels_] {
        for (std::string_view slot : order) {
            if (stop_.load(std::memory_order_relaxed)) break;
            Finished done{slot, {}};
            if (!Synthesize(slot, rate, fmt, ch, done.bytes)) continue;
            std::lock_guard<std::mutex> lock(readyMutex_);
            ready_.push_back(std::move(done));
            // Raised under the same lock as the push, and Adopt clears it under that lock too, so
            // the count matches the queue.
            readyCount_.fetch_add(1, std::memory_order_release);
        }
#if defined(__GLIBC__)
        // The synthesis scratch lives in this thread's own heap arena; hand its pages back.
        malloc_trim(0);
#endif
        // Comes after the last push, so a reader that sees false here also sees the final count;
        // AllReady relies on that.
        synthesising_.store(false, std::memory_order_release);
    });
    return true;
}

// Renders the recipe in mono, copies each sample to every output channel, then converts only the
// sample format, as rate and channels are the same on both sides. It touches no members, so both
// threads can call it.
bool SoundBank::Synthesize(std::string_view slot, int rate, Uint16 format, int channels, std::vector<uint8_t>& out) {
    const std::vector<int16_t> mono = SoundSynth::Render(SoundSynth::RecipeFor(slot), rate);
    const int outChannels = std::max(channels, 1);
    std::vector<int16_t> interleaved(mono.size() * static_cast<std::size_t>(outChannels));
    for (std::size_t i = 0; i < mono.size(); ++i) {
        for (int c = 0; c < outChannels; ++c) interleaved[i * static_cast<std::size_t>(outChannels) + static_cast<std::size_t>(c)] = mono[i];
    }
    SDL_AudioCVT cvt;
    const int build = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(outChannels), rate, format,
                                        static_cast<Uint8>(outChannels), rate);
    const std::size_t bytes = interleaved.size() * sizeof(int16_t);
    if (build > 0) {
        // SDL converts in place, so the buffer must hold the largest intermediate result: 1000
        // bytes with len_mult 2 need 2000. It is cut to len_cvt afterwards.
        out.resize(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(out.data(), interleaved.data(), bytes);
        cvt.buf = out.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) return false;
        out.resize(static_cast<std::size_t>(cvt.len_cvt));
        return true;
    }
    if (build == 0) {
        out.resize(bytes);
        std::memcpy(out.data(), interleaved.data(), bytes);
        return true;
    }
    return false;
}

SoundBank::Clip* SoundBank::Store(std::string_view slot, std::vector<uint8_t> bytes) {
    auto [it, inserted] = chunks_.emplace(std::string(slot), Clip{});
    Clip& stored = it->second;
    // A slot already stored keeps its first chunk, since channels may be playing it.
    if (!inserted) return &stored;
    stored.bytes = std::move(bytes);
    // The chunk points into stored.bytes without copying, so those bytes must not change or move
    // while it exists. Map entries stay in place when the table grows.
    stored.chunk = Mix_QuickLoad_RAW(stored.bytes.data(), static_cast<Uint32>(stored.bytes.size()));
    return &stored;
}

void SoundBank::Adopt() {
    // Looking at the counter first spares the usual frame, with nothing finished, from taking the
    // lock.
    if (!open_ || readyCount_.load(std::memory_order_acquire) == 0) return;
    std::vector<Finished> done;
    {
        std::lock_guard<std::mutex> lock(readyMutex_);
        // Swapping keeps the lock short: storing and the listener run without it, so the worker is
        // not held up.
        done.swap(ready_);
        readyCount_.store(0, std::memory_order_release);
    }
    for (Finished& f : done) {
        Store(f.slot, std::move(f.bytes));
        if (listener_) listener_(f.slot);
    }
}

void SoundBank::WaitUntilReady() {
    if (worker_.joinable()) worker_.join();
    Adopt();
}

// The flag is read between slots, so joining waits for the one in progress. Results not yet
// adopted are thrown away.
void SoundBank::StopWorker() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
    std::lock_guard<std::mutex> lock(readyMutex_);
    ready_.clear();
    readyCount_ = 0;
    synthesising_ = false;
}

void SoundBank::Close() {
    StopWorker();
    listener_ = nullptr;
    // Expires before any chunk is freed, so holders of Lifetime() can tell that their chunks are
    // gone.
    lifetime_.reset();
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [slot, clip] : chunks_) {
            if (clip.chunk != nullptr) Mix_FreeChunk(clip.chunk);
        }
        Mix_CloseAudio();
    }
    // Freeing a chunk leaves its sample bytes alone; they go here, after the mixer has closed.
    chunks_.clear();
    open_ = false;
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioStarted_ = false;
    }
}

bool SoundBank::HasSlot(std::string_view slot) const {
    if (!open_) return false;
    return chunks_.find(slot) != chunks_.end() || SoundSynth::Find(slot) != nullptr;
}

bool SoundBank::IsPending(std::string_view slot) const {
    return open_ && chunks_.find(slot) == chunks_.end() && SoundSynth::Find(slot) != nullptr;
}

float SoundBank::ClipSeconds(std::string_view slot) const {
    if (!open_ || rate_ <= 0) return 0.0f;
    if (auto it = chunks_.find(slot); it != chunks_.end() && it->second.chunk != nullptr) {
        // With 16-bit stereo at 44100 Hz a frame is 4 bytes, so 88200 bytes last 88200 / (44100 *
        // 4) = 0.5 s.
        return static_cast<float>(static_cast<double>(it->second.chunk->alen) / (static_cast<double>(rate_) * BytesPerFrame()));
    }
    return static_cast<float>(static_cast<double>(SoundSynth::SampleCount(SoundSynth::RecipeFor(slot), rate_)) / rate_);
}

Mix_Chunk* SoundBank::Chunk(std::string_view slot) {
    if (!open_) return nullptr;
    Adopt();
    auto it = chunks_.find(slot);
    if (it != chunks_.end()) return it->second.chunk;
    // Still on the worker: skip rather than wait.
    if (SoundSynth::Find(slot) != nullptr) return nullptr;
    Log::Warning("No recipe for sound slot " + std::string(slot) + ", using a blip");
    // An unknown slot is made here on the calling thread; once stored it is found above, without
    // another warning.
    std::vector<uint8_t> bytes;
    if (!Synthesize(slot, rate_, format_, channels_, bytes)) return nullptr;
    Clip* clip = Store(slot, std::move(bytes));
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
    // A channel keeps the volume of its previous sound, so it is set on each play: 0.5 with a
    // master of 0.5 gives 0.25 * 128 = 32.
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
