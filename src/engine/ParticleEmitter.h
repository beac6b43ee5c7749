#pragma once
// Parameters of a particle effect; the front end simulates and draws the particles. The game
// only switches emission and asks for bursts, which are counted so the front end (and tests)
// can see them without the emitter keeping per-particle state.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"

namespace ok {

class ParticleEmitter : public CloneableComponent<ParticleEmitter> {
public:
    static constexpr BuiltinSlot kBuiltinSlot = BuiltinSlot::ParticleEmitter;
    using BuiltinType = ParticleEmitter;

    std::string id;
    float rate = 10.0f;  // particles per second while emitting
    float lifetime = 0.6f;
    Color color = Color::White();
    float startRotation = 0.0f;  // radians
    bool emitting = true;

    void Play() { emitting = true; ++playCount_; }
    void Stop() { emitting = false; }
    bool IsEmitting() const { return emitting; }
    void Emit(int count) {
        if (count > 0) burstTotal_ += static_cast<uint64_t>(count);
    }
    // Running totals since the emitter was made; readers keep their own last-seen value.
    uint64_t BurstTotal() const { return burstTotal_; }
    uint64_t PlayCount() const { return playCount_; }

private:
    uint64_t burstTotal_ = 0;
    uint64_t playCount_ = 0;
};

}  // namespace ok
