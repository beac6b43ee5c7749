#pragma once
// The video-rewind effect every way back into a lost battle plays. While it plays the battle
// stands still; when its animation ends the callback runs (the wave is announced).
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
    std::array<GlitchParams, GlitchesCount> glitchParams{};

private:
    void Finish();

    bool isPlaying = false;
    float elapsed_ = 0.0f;
    float length_ = DefaultLength;
    std::function<void()> AnimationFinished;
    GameObject* view_ = nullptr;
};

}  // namespace ok
