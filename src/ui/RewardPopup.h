#pragma once
// The popup that announces an automatic wave reward (and, with its own texts, a login-streak
// day): a title, a picture, a text and a continue button that stays locked behind a short
// count-down bar so the reward is seen before it is waved away. Continuing records the wave's
// popup as confirmed, so it is never shown again for that world and wave.
#include <functional>
#include <string_view>

#include "engine/Math.h"
#include "engine/Routines.h"
#include "ui/PanelPopup.h"

namespace ok {

class Button;
class GameObject;
class Image;
class Text;

class RewardPopup : public PanelPopup {
public:
    static constexpr std::string_view PanelName = "RewardPopup";
    static constexpr std::string_view ShowSound = "RewardPopup";

    RewardPopup();
    ~RewardPopup() override;

    void Awake() override;
    // imageSprite/imageColor: the item's icon. Fills the texts and arms the lock for duration
    // seconds. A wave below 1 is not recorded as confirmed when continued.
    void SetData(int wave, std::string_view title, std::string_view imageSprite, Color imageColor, std::string_view text,
                 std::string_view buttonText, float duration);
    // The picture's display scale.
    void SetImageScale(float scale);
    // Shows now, or as soon as no other panel is animating (a show is refused meanwhile).
    void Show() override;
    void UiEvent_Continue();
    // The player's confirmation (the continue button); unset, the button confirms here.
    std::function<void()> continueCallback;

    // The count-down of the lock by the real frame time (run once a frame while shown).
    void UpdateLock(float realDt);
    [[nodiscard]] bool IsLocked() const { return timer > 0.0f; }

    [[nodiscard]] int Wave() const { return wave; }
    [[nodiscard]] float Timer() const { return timer; }
    [[nodiscard]] float Duration() const { return duration; }
    [[nodiscard]] Text* TitleText() const { return title_; }
    [[nodiscard]] Text* BodyText() const { return text_; }
    [[nodiscard]] Image* PictureImage() const { return image_; }
    [[nodiscard]] Button* ContinueButton() const { return continueButton_; }
    [[nodiscard]] GameObject* LockBar() const { return lockBar_; }

    float duration = 1.5f;
    float timer = 0.0f;
    int wave = 0;

private:
    void RefreshLock();
    void StartCountdown();
    void StopRoutine(RoutineId& id);

    Text* title_ = nullptr;
    Text* text_ = nullptr;
    Text* buttonText_ = nullptr;
    Image* image_ = nullptr;
    GameObject* imageObject_ = nullptr;
    Button* continueButton_ = nullptr;
    GameObject* lockBar_ = nullptr;
    Image* lockFill_ = nullptr;
    RoutineId countdown_ = 0;
    RoutineId pendingShow_ = 0;
    bool wired_ = false;
};

}  // namespace ok
