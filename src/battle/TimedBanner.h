#pragma once
// A short banner over the battle that tells the player why a tap did nothing: "Complete Wave 5
// to Unlock" on a closed spot, or the shield's reminder over the recipe. It stays 2 real
// seconds, growing in during the first quarter second and shrinking out during the last; while
// it shows, taps on the battlefield wait.
#include <string>

namespace ok {

class GameObject;

class TimedBanner {
public:
    static constexpr float ShowSeconds = 2.0f;
    static constexpr float ScaleSeconds = 0.25f;

    // The banner's scene object (its text is the child "Label"); optional, so it also runs
    // headless without content.
    void SetView(GameObject* view);

    void Show(std::string text);
    // Hidden at once, scale 0.
    void Hide();
    // Real frame time: the banner counts down whatever the game speed.
    void UpdateBanner(float realDt);

    [[nodiscard]] bool IsShowing() const { return timer_ > 0.0f; }
    [[nodiscard]] const std::string& Text() const { return text_; }
    // 0 to 1: in during the first 0.25 s, out during the last 0.25 s.
    [[nodiscard]] float Scale() const;

private:
    void ApplyToView();

    float timer_ = 0.0f;
    std::string text_;
    GameObject* view_ = nullptr;
};

}  // namespace ok
