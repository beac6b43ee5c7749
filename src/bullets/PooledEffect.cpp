/*
 * Runs a set of particle emitters for a fixed time, then gives the object back to its pool. Bind
 * has to come before Play: it gathers the emitters Play starts and settles the duration Tick
 * counts down.
 */
#include "bullets/PooledEffect.h"

#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/Props.h"

namespace ok {

void PooledEffect::Bind() {
    GameObject& self = GetGameObject();
    const ParticleEmitter* particles = self.GetComponentInChildren<ParticleEmitter>(true);
    duration = particles != nullptr && particles->lifetime > 0.0f ? particles->lifetime : 1.0f;
    if (const Props* props = self.GetComponent<Props>()) duration = props->GetFloat("duration", duration);
    // The prop may be zero, negative or NaN, and each would end the effect on its first tick.
    if (!(duration > 0.0f)) duration = 1.0f;
    emitters_.clear();
    self.GetComponentsInChildren<ParticleEmitter>(emitters_, true);
}

void PooledEffect::Play() {
    timeLeft = duration;
    for (ParticleEmitter* emitter : emitters_) emitter->Play();
}

bool PooledEffect::Tick(float dt) {
    timeLeft -= dt;
    if (timeLeft > 0.0f) return false;
    ReturnToPool();
    return true;
}

bool PooledEffect::IsActive() const { return GetGameObject().ActiveSelf() && !GetGameObject().PoolIdle(); }

void PooledEffect::ReturnToPool() {
    if (link_ != nullptr && link_->pool != nullptr) {
        link_->pool->Return(this, true);
    } else {
        GetGameObject().SetActive(false);
    }
}

}  // namespace ok
