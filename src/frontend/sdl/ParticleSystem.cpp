/*
 * Spawns, moves and draws particles for the emitters it is shown each frame. The order is
 * BeginFrame, Observe for each active emitter, then Update; Draw only reads. Observe compares an
 * emitter's running burst count with the one in its tracker and spawns the difference, plus a
 * steady flow from its rate. Particles copy what they need at birth and never look back at their
 * emitter.
 */
#include "frontend/sdl/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "frontend/sdl/Painter.h"

namespace ok {

namespace {

// The fragments lack a first letter so that either case matches: "park" is found in both "Spark"
// and "spark". The first matching row wins, so "StarDust" gives Sparkle although "ust" would give
// Puff.
ParticleLook LookFor(std::string_view id) {
    auto has = [&](std::string_view word) { return id.find(word) != std::string_view::npos; };
    if (has("park") || has("tar") || has("oin") || has("low") || has("urora") || has("ritical") || has("harge") || has("urst")) return ParticleLook::Sparkle;
    if (has("team") || has("moke") || has("uff") || has("lour") || has("ust")) return ParticleLook::Puff;
    if (has("rumb") || has("hip") || has("ebris") || has("plat")) return ParticleLook::Crumb;
    return ParticleLook::Dot;
}

}  // namespace

ParticleSystem::ParticleSystem() {
    particles_.resize(kCapacity);
    for (Particle& p : particles_) p.alive = false;
    trackers_.reserve(256);
}

// A xorshift generator: a state that isn't zero never becomes zero. The low 24 bits fit a float
// exactly, so the result is at least 0 and always below 1.
float ParticleSystem::Random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xFFFFFF) / 16777216.0f;
}

void ParticleSystem::BeginFrame() {
    for (Tracker& t : trackers_) t.seen = false;
}

void ParticleSystem::Observe(const ParticleEmitter& emitter, Vec3 at, float dt) {
    Tracker* tracker = nullptr;
    for (Tracker& t : trackers_) {
        if (t.emitter == &emitter) {
            tracker = &t;
            break;
        }
    }
    const uint64_t total = emitter.BurstTotal();
    if (tracker == nullptr) {
        // Bursts asked for before the emitter was first drawn still show.
        trackers_.push_back({&emitter, emitter.GetGameObject().Ref(), 0, 0.0f, 0, true});
        // Taken after push_back, which may move the trackers in memory.
        tracker = &trackers_.back();
    } else if (!tracker->object.IsAlive() || total < tracker->lastBurst) {
        // Recycled by a pool (same emitter, counter still rising) or a new emitter at a reused
        // address (counter restarted).
        tracker->object = emitter.GetGameObject().Ref();
        // Without this the unsigned subtraction below would wrap round to a huge burst.
        if (total < tracker->lastBurst) tracker->lastBurst = 0;
    }
    tracker->seen = true;
    tracker->unseenFrames = 0;

    const ParticleLook look = LookFor(emitter.id);
    const Vec2 origin = at.XY();
    // A count going from 10 to 13 spawns 3. Anything beyond the cap is dropped, not delayed, since
    // lastBurst jumps to the total.
    const int burst = static_cast<int>(std::min<uint64_t>(total - tracker->lastBurst, kMaxBurstPerFrame));
    tracker->lastBurst = total;
    for (int i = 0; i < burst; ++i) Spawn(emitter, origin, look);
    if (emitter.IsEmitting() && emitter.IsEnabled() && emitter.rate > 0.0f && dt > 0.0f) {
        // Carries fractions between frames: a rate of 30 at 60 frames per second adds 0.5 each
        // time, so one particle every second frame.
        tracker->carry += emitter.rate * dt;
        const int n = std::min(static_cast<int>(tracker->carry), kMaxBurstPerFrame);
        tracker->carry -= static_cast<float>(n);
        // Limits the backlog after a long frame, which would otherwise keep spawning at the cap.
        tracker->carry = std::min(tracker->carry, 4.0f);
        for (int i = 0; i < n; ++i) Spawn(emitter, origin, look);
    }
}

void ParticleSystem::Spawn(const ParticleEmitter& emitter, Vec2 at, ParticleLook look) {
    // The pool is a ring: when full, the oldest slot is taken.
    Particle& p = particles_[cursor_];
    cursor_ = (cursor_ + 1) % particles_.size();
    // Taking over a living particle leaves the count as it was.
    if (!p.alive) ++live_;
    const float angle = Random01() * 2.0f * math::kPi;
    float speed = 0.6f + 1.2f * Random01();
    Vec2 dir{std::cos(angle), std::sin(angle)};
    p.gravity = 0.0f;
    p.size = 0.05f + 0.05f * Random01();
    switch (look) {
        case ParticleLook::Puff:
            // Puffs stream along the emitter's start rotation and drift up.
            dir = Vec2{std::cos(emitter.startRotation), std::sin(emitter.startRotation)}.Rotated((Random01() - 0.5f) * 40.0f);
            speed = 1.5f + 1.5f * Random01();
            // Update subtracts gravity from the upward speed, so a negative value rises.
            p.gravity = -0.6f;
            p.size = 0.1f + 0.08f * Random01();
            break;
        case ParticleLook::Crumb:
            p.gravity = 4.0f;
            // Crumbs are thrown upwards whatever the random angle, then fall under the stronger
            // gravity.
            dir.y = std::fabs(dir.y) + 0.4f;
            break;
        case ParticleLook::Sparkle:
            speed *= 0.6f;
            p.size = 0.06f + 0.06f * Random01();
            break;
        case ParticleLook::Dot: break;
    }
    p.position = at;
    p.velocity = dir * speed;
    // Varies the lifetime from 0.7 to 1.3 times. The floor keeps maxLife above zero, as Draw
    // divides by it.
    p.maxLife = std::max(0.05f, emitter.lifetime * (0.7f + 0.6f * Random01()));
    p.life = p.maxLife;
    p.color = emitter.color;
    p.look = look;
    p.alive = true;
}

void ParticleSystem::Update(float dt) {
    // Negative or NaN time counts as no time, so nothing ages or moves.
    if (!(dt > 0.0f)) dt = 0.0f;
    for (Particle& p : particles_) {
        if (!p.alive) continue;
        p.life -= dt;
        if (p.life <= 0.0f) {
            p.alive = false;
            --live_;
            continue;
        }
        p.velocity.y -= p.gravity * dt;
        // Drag: at 60 frames per second about 2.5 percent of the speed goes each frame. The floor
        // stops a long frame from reversing the motion.
        p.velocity *= std::max(0.0f, 1.0f - 1.5f * dt);
        p.position += p.velocity * dt;
    }
    for (Tracker& t : trackers_) {
        if (!t.seen) ++t.unseenFrames;
    }
    // Trackers of idle pooled emitters are kept a while so their burst counts stay known.
    std::erase_if(trackers_, [](const Tracker& t) { return t.unseenFrames > 600; });
}

void ParticleSystem::Draw(Painter& painter, const Affine& worldToPicture) const {
    painter.SetTransform(worldToPicture);
    for (const Particle& p : particles_) {
        if (!p.alive) continue;
        const float u = p.life / p.maxLife;  // 1 at birth, 0 at death
        // Full alpha until u falls to 0.625, then an even fade to nothing.
        const Color c = p.color.WithAlpha(p.color.a * std::min(1.0f, u * 1.6f));
        switch (p.look) {
            case ParticleLook::Sparkle: painter.Star(p.position, p.size, p.size * 0.35f, 4, c, u * 120.0f); break;
            // Puffs swell from 0.8 to 1.8 times their size as they fade, while dots shrink to
            // half.
            case ParticleLook::Puff: painter.Circle(p.position, p.size * (1.8f - u), c.WithAlpha(c.a * 0.6f)); break;
            case ParticleLook::Crumb: painter.Rect(p.position.x - p.size * 0.5f, p.position.y - p.size * 0.5f, p.position.x + p.size * 0.5f, p.position.y + p.size * 0.5f, c); break;
            case ParticleLook::Dot: painter.Circle(p.position, p.size * (0.5f + 0.5f * u), c); break;
        }
    }
}

void ParticleSystem::Clear() {
    for (Particle& p : particles_) p.alive = false;
    live_ = 0;
    trackers_.clear();
}

}  // namespace ok
