/*
 * Runs a timed screen glitch as a small state machine. Play copies the starting values into the
 * live arrays and restarts the clock, Update moves them a random step per frame, WriteMaterial
 * pushes them to the view's material, and Finish hides the view and runs the callback. The live
 * arrays are the state these steps share. Without a view the clock and the callback still run, so
 * whoever waits for the end is not left hanging.
 */
#include "battle/VhsRewind.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Props.h"
#include "engine/Random.h"

namespace ok {
namespace {

// Glitch 0 keeps the plain names; the others add their number.
constexpr std::array<std::string_view, VhsRewind::GlitchesCount> kPower{"_Power", "_Power1", "_Power2", "_Power3"};
// These name tables are indexed by glitch number in WriteMaterial, so their order must match
// glitchParams.
constexpr std::array<std::string_view, VhsRewind::GlitchesCount> kPosX{"_GlitchPosX", "_GlitchPosX1", "_GlitchPosX2",
                                                                       "_GlitchPosX3"};
constexpr std::array<std::string_view, VhsRewind::GlitchesCount> kPosY{"_GlitchPosY", "_GlitchPosY1", "_GlitchPosY2",
                                                                       "_GlitchPosY3"};
constexpr std::array<std::string_view, VhsRewind::GlitchesCount> kRadiusX{"_RadiusX", "_RadiusX1", "_RadiusX2",
                                                                          "_RadiusX3"};
constexpr std::array<std::string_view, VhsRewind::GlitchesCount> kRadiusY{"_RadiusY", "_RadiusY1", "_RadiusY2",
                                                                          "_RadiusY3"};

}  // namespace

// A view set in the middle of a run appears at once. The lower bound of 0.1 keeps Update's
// division by length_ away from zero; a view without Props leaves length_ as it was.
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
    noiseTime_ = 0.0f;
    // noiseIndex is not reset, so a replay carries on from the last noise pattern.
    interlaceOffset = 0.0f;
    effectIntensity = 0.0f;
    for (int i = 0; i < GlitchesCount; ++i) {
        power[i] = glitchParams[i].power;
        glitchPosX[i] = glitchParams[i].glitchPosX;
        glitchPosY[i] = glitchParams[i].glitchPosY;
        radiusX[i] = glitchParams[i].radiusX;
        radiusY[i] = glitchParams[i].radiusY;
    }
    if (view_ != nullptr) {
        // Written before the view is activated, so it does not appear with the values the last run
        // ended on.
        WriteMaterial();
        view_->SetActive(true);
    }
}

void VhsRewind::Update(float realDt, Random& random) {
    if (!isPlaying) return;
    // The negated test also turns NaN into 0, which a plain "realDt <= 0" would let through to the
    // clock.
    if (!(realDt > 0.0f)) realDt = 0.0f;
    elapsed_ += realDt;
    // The animation swells the effect in and out over its length.
    const float t = std::min(1.0f, elapsed_ / length_);
    // Half a sine wave: 0 at the start, 1 halfway (0.6 s of a 1.2 s run) and back to about 0 at
    // the end.
    effectIntensity = std::sin(t * 3.14159265f);
    for (int i = 0; i < GlitchesCount; ++i) {
        const GlitchParams& base = glitchParams[i];
        // Power and position build on their last value and so drift over the run, while the radii
        // below restart from their base and stay within 10% of it. A p below 1 would make the
        // power fade frame by frame.
        power[i] = (power[i] + power[i] * random.Range(-0.1f, 0.1f)) * base.p;
        glitchPosX[i] += random.Range(-0.2f, 0.2f);
        glitchPosY[i] += random.Range(-0.01f, 0.01f);
        radiusX[i] = base.radiusX * (1.0f + random.Range(-0.1f, 0.1f));
        radiusY[i] = base.radiusY * (1.0f + random.Range(-0.1f, 0.1f));
    }
    interlaceOffset += 30.0f * realDt;
    // The strips' noise is the look's own (a counter the front end hashes), so it draws nothing
    // from the battle's random source.
    noiseTime_ += realDt;
    // A 0.12 s frame steps two patterns and leaves 0.02 s. The guard caps the loop at 64 steps
    // after a long stall, and the fmod below drops whatever whole delays remain.
    for (int guard = 0; noiseTime_ >= NoiseDelay && guard < 64; ++guard) {
        noiseTime_ -= NoiseDelay;
        noiseIndex = (noiseIndex + 1) % 4096;
    }
    noiseTime_ = std::fmod(noiseTime_, NoiseDelay);
    WriteMaterial();
    if (elapsed_ >= length_) Finish();
}

void VhsRewind::WriteMaterial() {
    if (view_ == nullptr) return;
    auto* material = view_->GetComponent<Material>();
    if (material == nullptr) return;
    material->SetFloat("_EffectIntensity", effectIntensity);
    material->SetFloat("_InterlaceOffset", interlaceOffset);
    material->SetFloat("_NoiseIndex", static_cast<float>(noiseIndex));
    for (std::size_t i = 0; i < GlitchesCount; ++i) {
        material->SetFloat(kPower[i], power[i]);
        material->SetFloat(kPosX[i], glitchPosX[i]);
        material->SetFloat(kPosY[i], glitchPosY[i]);
        material->SetFloat(kRadiusX[i], radiusX[i]);
        material->SetFloat(kRadiusY[i], radiusY[i]);
    }
}

void VhsRewind::Finish() {
    isPlaying = false;
    if (view_ != nullptr) view_->SetActive(false);
    // Moved out and cleared before the call, so the callback can start a new Play without its own
    // callback being wiped afterwards.
    auto callback = std::move(AnimationFinished);
    AnimationFinished = nullptr;
    if (callback) callback();
}

}  // namespace ok
