#pragma once
// The video-rewind effect every way back into a lost battle plays. While it plays the battle
// stands still; when its animation ends the callback runs (the wave is announced).
//
// The view's material carries what the front end draws: "_EffectIntensity", "_InterlaceOffset",
// "_NoiseIndex" (the noise pattern, switched every NoiseDelay seconds) and per glitch "_Power",
// "_GlitchPosX", "_GlitchPosY", "_RadiusX", "_RadiusY" (glitch 0; glitches 1 to 3 add their
// number: "_Power1" ...). Positions and radii are fractions of the screen, y up.
#include <array>
#include <functional>

namespace ok {

class GameObject;
class Random;

class VhsRewind {
public:
    static constexpr int GlitchesCount = 4;
    // Length of the "rewind" animation when the content does not give one.
    static constexpr float DefaultLength = 1.2f;
    // How long one noise pattern of the strips stays before the next.
    static constexpr float NoiseDelay = 0.05f;

    struct GlitchParams {
        float p = 1.0f;
        float power = 0.5f;
        float glitchPosX = 0.5f;
        float glitchPosY = 0.5f;
        float radiusX = 0.3f;
        float radiusY = 0.05f;
    };

    // The effect's scene object (its "Material" carries the parameters the front end draws).
    void SetView(GameObject* view);
    void Play(std::function<void()> animationFinished);
    void Update(float realDt, Random& random);
    [[nodiscard]] bool IsPlaying() const { return isPlaying; }

    float effectIntensity = 1.0f;
    float interlaceOffset = 0.0f;
    std::array<float, GlitchesCount> power{}, glitchPosX{}, glitchPosY{}, radiusX{}, radiusY{};
    // The glitches' starting values: bands at different heights, of different strengths.
    std::array<GlitchParams, GlitchesCount> glitchParams{{
        {1.0f, 0.55f, 0.30f, 0.82f, 0.35f, 0.035f},
        {1.0f, 0.35f, 0.70f, 0.58f, 0.25f, 0.020f},
        {1.0f, 0.80f, 0.45f, 0.33f, 0.40f, 0.050f},
        {1.0f, 0.45f, 0.60f, 0.12f, 0.30f, 0.030f},
    }};
    // The noise strips' current pattern, counted up every NoiseDelay seconds.
    int noiseIndex = 0;

private:
    void Finish();
    void WriteMaterial();

    bool isPlaying = false;
    float elapsed_ = 0.0f;
    float noiseTime_ = 0.0f;
    float length_ = DefaultLength;
    std::function<void()> AnimationFinished;
    GameObject* view_ = nullptr;
};

}  // namespace ok
