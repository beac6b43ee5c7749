// Emitters become particles: bursts show once each (also across pool recycling), rates emit
// over time, and particles fade out after their lifetime.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "frontend/sdl/ParticleSystem.h"

namespace ok::test {
namespace {

TEST(ParticleSystemTest, BurstsShowOnceEvenWhenTheEmitterIsHiddenAndReused) {
    GameObject object("Hit");
    auto& emitter = object.AddComponent<ParticleEmitter>();
    emitter.emitting = false;
    emitter.lifetime = 10.0f;
    ParticleSystem particles;

    emitter.Emit(5);  // asked for before the first frame it is drawn in
    particles.BeginFrame();
    particles.Observe(emitter, {0, 0, 0}, 1.0f / 60.0f);
    particles.Update(1.0f / 60.0f);
    EXPECT_EQ(particles.LiveCount(), 5u);

    for (int frame = 0; frame < 30; ++frame) {  // idle in its pool: not drawn at all
        particles.BeginFrame();
        particles.Update(1.0f / 60.0f);
    }
    object.InvalidateReferences();  // the pool handed it out again
    emitter.Emit(2);
    particles.BeginFrame();
    particles.Observe(emitter, {1, 1, 0}, 1.0f / 60.0f);
    particles.Update(1.0f / 60.0f);
    EXPECT_EQ(particles.LiveCount(), 7u) << "only the new burst, not the old one again";
}

TEST(ParticleSystemTest, RateEmitsOverTimeAndParticlesExpire) {
    GameObject object("Steam");
    auto& emitter = object.AddComponent<ParticleEmitter>();
    emitter.id = "fx/Steam";
    emitter.rate = 60.0f;
    emitter.lifetime = 0.5f;
    ParticleSystem particles;
    for (int frame = 0; frame < 15; ++frame) {
        particles.BeginFrame();
        particles.Observe(emitter, {0, 0, 0}, 1.0f / 60.0f);
        particles.Update(1.0f / 60.0f);
    }
    EXPECT_NEAR(static_cast<double>(particles.LiveCount()), 15.0, 1.0);
    emitter.Stop();
    for (int frame = 0; frame < 60; ++frame) {
        particles.BeginFrame();
        particles.Observe(emitter, {0, 0, 0}, 1.0f / 60.0f);
        particles.Update(1.0f / 60.0f);
    }
    EXPECT_EQ(particles.LiveCount(), 0u);
    // A huge request is capped per frame and by the pool, never unbounded.
    emitter.Emit(1000000);
    particles.BeginFrame();
    particles.Observe(emitter, {0, 0, 0}, 1.0f / 60.0f);
    EXPECT_LE(particles.LiveCount(), static_cast<std::size_t>(ParticleSystem::kMaxBurstPerFrame));
}

}  // namespace
}  // namespace ok::test
