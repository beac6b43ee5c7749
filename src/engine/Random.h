#pragma once
// A seeded random source. One shared source serves a run (Random::Shared); code that must not
// disturb the battle's sequence keeps its own instance. The generator is our own (PCG32) and
// the conversions are integer arithmetic, so a seed gives the same sequence on every platform.
//
// - Range(int min, int max): min <= n < max; min when max <= min.
// - Range(float min, float max): min <= x <= max (both ends reachable); bounds in either order.
// - Value(): 0 <= x <= 1.
#include <cstdint>

namespace ok {

class Random {
public:
    static constexpr uint64_t kDefaultSeed = 0x0c0ffee5u;

    explicit Random(uint64_t seed = kDefaultSeed) { InitState(seed); }

    static Random& Shared();

    void InitState(uint64_t seed);

    int Range(int min, int max);
    float Range(float min, float max);
    float Value();
    bool Chance(float probability) { return Value() < probability; }
    uint32_t NextUInt();

    // The full generator state, to resume a sequence exactly.
    struct State {
        uint64_t state;
        uint64_t increment;
        bool operator==(const State&) const = default;
    };
    State GetState() const { return {state_, increment_}; }
    void SetState(State s) {
        state_ = s.state;
        increment_ = s.increment | 1u;
    }

private:
    uint64_t state_ = 0;
    uint64_t increment_ = 1;
};

}  // namespace ok
