#pragma once
// The muffled music heard behind a pausing popup: a two-pole low-pass blended over the dry
// music. The game thread sets how much of the muffled copy is heard; the mixer's thread runs
// Process on every block of the music channel and glides to that amount, so switching never
// clicks.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace ok {

class MusicMuffle {
public:
    static constexpr float CutoffHz = 450.0f;
    // Seconds for a full change of the blend.
    static constexpr float GlideSeconds = 0.08f;

    void Configure(int sampleRate, int channels);
    // 0: dry music only; 1: only the muffled copy. Any thread.
    void SetAmount(float amount);
    float Amount() const { return target_.load(std::memory_order_relaxed); }

    // Interleaved signed 16-bit frames, in place. The mixer's thread only.
    void Process(int16_t* samples, std::size_t count);

private:
    static constexpr int kMaxChannels = 8;
    std::atomic<float> target_{0.0f};
    float current_ = 0.0f;
    float coefficient_ = 1.0f;
    float step_ = 1.0f;
    int channels_ = 2;
    float low1_[kMaxChannels] = {};
    float low2_[kMaxChannels] = {};
};

}  // namespace ok
