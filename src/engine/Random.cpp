#include "engine/Random.h"

namespace ok {

Random& Random::Shared() {
    static Random shared;
    return shared;
}

void Random::InitState(uint64_t seed) {
    // The usual PCG32 seeding: a fixed stream, the seed mixed in between two steps.
    state_ = 0;
    increment_ = (0xda3e39cb94b95bdbULL << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t Random::NextUInt() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Rejection keeps every value equally likely.
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    uint32_t r = NextUInt();
    while (r < threshold) r = NextUInt();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Random::Value() {
    // 24 bits over 2^24 - 1, so both 0 and 1 come out.
    return static_cast<float>(NextUInt() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float max) {
    const float t = Value();
    const float x = min + (max - min) * t;
    // Rounding must not step outside the bounds.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return x < lo ? lo : (x > hi ? hi : x);
}

}  // namespace ok
