#pragma once
// A one-shot particle effect taken from a pool (splashes, the scale's shockwave, the stun
// stars). It finishes when its particles have died out: after the template's "duration" prop,
// else its particles' lifetime, else one second.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectPool.h"
#include "enemies/IStunEffect.h"

namespace ok {

class ParticleEmitter;

class PooledEffect : public CloneableComponent<PooledEffect>, public IStunEffect {
public:
    // The pool an effect goes back to; cut when the pool's owner goes, so a late return from an
    // enemy only hides the effect.
    struct PoolLink {
        ObjectPool<PooledEffect>* pool = nullptr;
    };

    PooledEffect() = default;
    PooledEffect(const PooledEffect& other) : CloneableComponent<PooledEffect>(other), duration(other.duration) {}

    void Bind();
    void SetPool(std::shared_ptr<PoolLink> link) { link_ = std::move(link); }
    void Play();
    // Counts down in battle time; true once the effect went back to its pool. The stun stars
    // are not ticked: the enemy gives them back when its stun ends.
    bool Tick(float dt);

    [[nodiscard]] bool IsActive() const override;
    void ReturnToPool() override;

    float duration = 1.0f;
    float timeLeft = 0.0f;

private:
    std::shared_ptr<PoolLink> link_;
    std::vector<ParticleEmitter*> emitters_;
};

}  // namespace ok
