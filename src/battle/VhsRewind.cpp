#include "battle/VhsRewind.h"

#include <cmath>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Props.h"
#include "engine/Random.h"

namespace ok {

void VhsRewind::SetView(GameObject* view) {
    view_ = view;
    if (view_ == nullptr) return;
    view_->SetActive(isPlaying);
    if (const auto* props = view_->GetComponent<Props>()) length_ = std::max(0.1f, props->GetFloat("length", DefaultLength));
}

void VhsRewind::Play(std::function<void()> animationFinished) {
    AnimationFinished = std::move(animationFinished);
    isPlaying = true;
    elapsed_ = 0.0f;
    interlaceOffset = 0.0f;
    for (int i = 0; i < GlitchesCount; ++i) {
        power[i] = glitchParams[i].power;
        glitchPosX[i] = glitchParams[i].glitchPosX;
        glitchPosY[i] = glitchParams[i].glitchPosY;
        radiusX[i] = glitchParams[i].radiusX;
        radiusY[i] = glitchParams[i].radiusY;
    }
    if (view_ != nullptr) view_->SetActive(true);
}

void VhsRewind::Update(float realDt, Random& random) {
    if (!isPlaying) return;
    if (!(realDt > 0.0f)) realDt = 0.0f;
    elapsed_ += realDt;
    // The animation swells the effect in and out over its length.
    const float t = std::min(1.0f, elapsed_ / length_);
    effectIntensity = std::sin(t * 3.14159265f);
    for (int i = 0; i < GlitchesCount; ++i) {
        const GlitchParams& base = glitchParams[i];
        power[i] = (power[i] + power[i] * random.Range(-0.1f, 0.1f)) * base.p;
        glitchPosX[i] += random.Range(-0.2f, 0.2f);
        glitchPosY[i] += random.Range(-0.01f, 0.01f);
        radiusX[i] = base.radiusX * (1.0f + random.Range(-0.1f, 0.1f));
        radiusY[i] = base.radiusY * (1.0f + random.Range(-0.1f, 0.1f));
    }
    interlaceOffset += 30.0f * realDt;
    if (view_ != nullptr) {
        if (auto* material = view_->GetComponent<Material>()) {
            material->SetFloat("_EffectIntensity", effectIntensity);
            material->SetFloat("_InterlaceOffset", interlaceOffset);
            material->SetFloat("_Power", power[0]);
            material->SetFloat("_GlitchPosX", glitchPosX[0]);
            material->SetFloat("_GlitchPosY", glitchPosY[0]);
            material->SetFloat("_RadiusX", radiusX[0]);
            material->SetFloat("_RadiusY", radiusY[0]);
        }
    }
    if (elapsed_ >= length_) Finish();
}

void VhsRewind::Finish() {
    isPlaying = false;
    if (view_ != nullptr) view_->SetActive(false);
    auto callback = std::move(AnimationFinished);
    AnimationFinished = nullptr;
    if (callback) callback();
}

}  // namespace ok
