#pragma once
// The banner that announces a checkpoint wave or an incoming boss. It shows for 2.5 real
// seconds, then hides and runs its close callback. While it shows no enemy spawns and taps on
// the battlefield wait.
#include <functional>
#include <string>

namespace ok {

class GameObject;
class Text;

class WaveBanner {
public:
    static constexpr float ShowSeconds = 2.5f;

    // The banner's scene object (its texts are the children "Label" and "LabelNumber" and the
    // flag "FlagIcon"); optional, so the banner also runs headless without content.
    void SetView(GameObject* view);

    void Show(std::function<void()> closeCallback);
    // Real frame time: the banner counts down in real time, whatever the game speed.
    void UpdateBanner(float realDt);
    [[nodiscard]] bool IsShowing() const { return showing_; }

    void SetTexts(std::string label, std::string labelNumber, bool flagIcon, bool bossIncoming);
    [[nodiscard]] const std::string& Label() const { return label_; }
    [[nodiscard]] const std::string& LabelNumber() const { return labelNumber_; }
    [[nodiscard]] bool BossIncoming() const { return bossIncoming_; }
    [[nodiscard]] float Timer() const { return timer; }

private:
    void ApplyToView();

    float timer = 0.0f;
    bool showing_ = false;
    bool flagIcon_ = true;
    bool bossIncoming_ = false;
    std::string label_;
    std::string labelNumber_;
    std::function<void()> onCloseCallback;
    GameObject* view_ = nullptr;
};

}  // namespace ok
