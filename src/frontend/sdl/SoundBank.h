#pragma once
// The mixer and the synthesised sound of every slot. Opening never fails the game: without an
// audio device (or with the dummy driver) the bank still makes its chunks, and playing simply
// reports that nothing was heard.
#include <memory>
#include <string>
#include <string_view>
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

    // Opens the mixer and synthesises every known slot. False (and a logged warning) when the
    // mixer cannot be opened; the game then runs silent.
    bool Open();
    void Close();
    bool IsOpen() const { return open_; }

    // Plays a slot once (or `loops` extra times, -1 forever). Returns the mixer channel, or -1
    // when nothing was played. An unknown slot gets a name-derived blip, made once.
    int PlaySound(std::string_view slot, float volume = 1.0f, int loops = 0);
    void StopChannel(int channel);
    void StopAll();
    // 0..1 for all channels.
    void SetMasterVolume(float volume);

    bool HasSlot(std::string_view slot) const { return chunks_.find(slot) != chunks_.end(); }
    // The mixer's chunk of a slot (synthesised on first use for an unknown one); null when the
    // bank is closed. Valid until Close.
    Mix_Chunk* Chunk(std::string_view slot);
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

    Clip* Make(std::string_view slot);

    bool open_ = false;
    bool audioStarted_ = false;
    int rate_ = 0;
    Uint16 format_ = 0;
    int channels_ = 0;
    float master_ = 1.0f;
    uint64_t plays_ = 0;
    std::unordered_map<std::string, Clip, Hash, std::equal_to<>> chunks_;
    std::shared_ptr<const void> lifetime_;
};

}  // namespace ok
