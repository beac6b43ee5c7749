/*
 * Softens 16-bit music in place by mixing in a copy that has passed two chained low-pass stages.
 * SetAmount stores a target in an atomic, and Process moves its own blend towards it one small
 * step per frame. Configure writes plain fields that Process also reads, so the two must not
 * overlap.
 */
#include "frontend/sdl/MusicMuffle.h"

#include <algorithm>
#include <cmath>

namespace ok {

void MusicMuffle::Configure(int sampleRate, int channels) {
    const float rate = static_cast<float>(std::max(sampleRate, 1));
    // At 48000 Hz this is 1 - exp(-0.0589), about 0.057, and step_ is 1/3840.
    coefficient_ = 1.0f - std::exp(-6.28318530718f * CutoffHz / rate);
    step_ = 1.0f / std::max(GlideSeconds * rate, 1.0f);
    channels_ = std::clamp(channels, 1, kMaxChannels);
    std::fill(std::begin(low1_), std::end(low1_), 0.0f);
    std::fill(std::begin(low2_), std::end(low2_), 0.0f);
}

void MusicMuffle::SetAmount(float amount) {
    target_.store(std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f, std::memory_order_relaxed);
}

void MusicMuffle::Process(int16_t* samples, std::size_t count) {
    const float target = target_.load(std::memory_order_relaxed);
    const std::size_t channels = static_cast<std::size_t>(channels_);
    // count is in samples, not frames; an incomplete last frame is left untouched.
    for (std::size_t i = 0; i + channels <= count; i += channels) {
        // Glide once per frame so every channel of a frame gets the same blend.
        if (current_ < target) current_ = std::min(current_ + step_, target);
        else if (current_ > target) current_ = std::max(current_ - step_, target);
        for (std::size_t c = 0; c < channels; ++c) {
            const float dry = static_cast<float>(samples[i + c]);
            // The filter always runs, so a blend that starts mid-song starts from a settled state.
            low1_[c] += coefficient_ * (dry - low1_[c]);
            low2_[c] += coefficient_ * (low1_[c] - low2_[c]);
            if (current_ <= 0.0f) continue;
            const float out = dry + (low2_[c] - dry) * current_;
            samples[i + c] = static_cast<int16_t>(std::lround(std::clamp(out, -32768.0f, 32767.0f)));
        }
    }
}

}  // namespace ok
