#pragma once
// The mixer and the synthesised sound of every slot. Opening never fails the game: without an
// audio device (or with the dummy driver) the bank still makes its chunks, and playing simply
// reports that nothing was heard. The slots are synthesised on a worker thread after the mixer
// opens, so the first frame never waits for them; a slot asked for before it is ready is
// skipped silently.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include <SDL_mixer.h>

namespace ok {

class SoundBank {
public:
    SoundBank() = default;
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Opens the mixer and starts synthesising every known slot. False (and a logged warning)
    // when the mixer cannot be opened; the game then runs silent.
    bool Open();
    void Close();
    bool IsOpen() const { return open_; }
    // Blocks until every known slot is synthesised (tools and tests; the game never waits).
    void WaitUntilReady();
    // Takes in the slots the worker has finished (main thread; cheap when there are none).
    void Adopt();
    bool AllReady() const { return open_ && !synthesising_.load(std::memory_order_acquire) && readyCount_.load() == 0; }

    // Plays a slot once (or `loops` extra times, -1 forever). Returns the mixer channel, or -1
    // when nothing was played (closed, or the slot not synthesised yet). An unknown slot gets a
    // name-derived blip, made at once.
    int PlaySound(std::string_view slot, float volume = 1.0f, int loops = 0);
    void StopChannel(int channel);
    void StopAll();
    // 0..1 for all channels.
    void SetMasterVolume(float volume);

    // Known to the bank: synthesised, on its way, or made as a blip.
    bool HasSlot(std::string_view slot) const;
    // The mixer's chunk of a slot (made at once for an unknown one); null when the bank is closed
    // or the slot is still being synthesised. Valid until Close.
    Mix_Chunk* Chunk(std::string_view slot);
    // True while a known slot is still being synthesised.
    bool IsPending(std::string_view slot) const;
    // Length of a slot in seconds, known before it is synthesised (0 when closed).
    float ClipSeconds(std::string_view slot) const;
    // Called on the main thread (from Adopt) for each slot that becomes ready.
    void SetReadyListener(std::function<void(std::string_view)> listener) { listener_ = std::move(listener); }
    // Bytes of one sample frame in the mixer's format (every channel of one instant).
    int BytesPerFrame() const;
    // Expires when the bank closes or goes away: whoever keeps chunks or channels checks it.
    std::weak_ptr<const void> Lifetime() const { return lifetime_; }
    std::size_t SlotCount() const { return chunks_.size(); }
    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }
    uint64_t PlayCount() const { return plays_; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct Clip {
        std::vector<uint8_t> bytes;  // in the mixer's own format
        Mix_Chunk* chunk = nullptr;
    };
    struct Finished {
        std::string_view slot;  // a recipe's own name (static)
        std::vector<uint8_t> bytes;
    };

    // Samples of a slot in the mixer's format (any thread).
    static bool Synthesize(std::string_view slot, int rate, Uint16 format, int channels, std::vector<uint8_t>& out);
    Clip* Store(std::string_view slot, std::vector<uint8_t> bytes);
    void StopWorker();

    bool open_ = false;
    bool audioStarted_ = false;
    int rate_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    float master_ = 1.0f;
    uint64_t plays_ = 0;
    std::unordered_map<std::string, Clip, Hash, std::equal_to<>> chunks_;
    std::shared_ptr<const void> lifetime_;
    std::function<void(std::string_view)> listener_;

    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> synthesising_{false};
    std::atomic<int> readyCount_{0};
    std::mutex readyMutex_;
    std::vector<Finished> ready_;
};

}  // namespace ok
