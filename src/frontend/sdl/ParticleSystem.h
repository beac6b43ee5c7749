#pragma once
// Simple particles for the engine's emitters. The engine only says "emitting" and counts bursts;
// here each emitter gets a small tracker (its last-seen burst count and a spawn accumulator)
// and particles live in one fixed pool in world space, so an emitter that moves leaves a trail
// and one that is destroyed lets its last particles fade out.
#include <cstdint>
#include <vector>

#include "engine/Math.h"
#include "engine/ObjectRef.h"

namespace ok {

class ParticleEmitter;
class Painter;
struct Affine;

enum class ParticleLook : uint8_t { Dot, Sparkle, Puff, Crumb };

class ParticleSystem {
public:
    static constexpr std::size_t kCapacity = 4096;
    static constexpr int kMaxBurstPerFrame = 64;

    ParticleSystem();

    // Once per frame, before Observe: marks every tracker unseen.
    void BeginFrame();
    // An active emitter at its world position and depth.
    void Observe(const ParticleEmitter& emitter, Vec3 worldPosition, float dt);
    // Advances particles and forgets emitters not seen for a while.
    void Update(float dt);
    void Draw(Painter& painter, const Affine& worldToPicture) const;

    std::size_t LiveCount() const { return live_; }
    std::size_t TrackerCount() const { return trackers_.size(); }
    void Clear();

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float gravity;
        float life;
        float maxLife;
        float size;
        Color color;
        ParticleLook look;
        bool alive;
    };
    struct Tracker {
        const ParticleEmitter* emitter;
        ObjectRef object;
        uint64_t lastBurst;
        float carry;
        uint32_t unseenFrames;
        bool seen;
    };

    void Spawn(const ParticleEmitter& emitter, Vec2 at, ParticleLook look);
    float Random01();

    std::vector<Particle> particles_;
    std::vector<Tracker> trackers_;
    std::size_t live_ = 0;
    std::size_t cursor_ = 0;
    uint32_t rng_ = 0x1234567u;
};

}  // namespace ok
