#pragma once
// The fast-forward popup over the bottom of the battle: switches the double pace on and off
// (it never runs out, so the time left reads "INFINITE") and offers the ten-wave skip for
// rainbow cookies. It neither pauses nor blurs the battle; a tap beside it closes it and goes on
// to whatever lies under the pointer.
//
// Lives on the "FastForwardPopup" object; its children (made by PanelsBuilder): "TimeLeftText",
// "StatusButton" with "StatusButtonText", "SkipWaveButton" with "SkipPriceText". The catcher
// "FastForwardCancelCatcher" of the panel container takes the taps beside it.
#include <cstdint>
#include <functional>

#include "engine/Event.h"
#include "ui/PanelPopup.h"

namespace ok {

class Button;
class CancelClickCatcher;
class GameObject;
class Text;

class FastForwardPopup : public PanelPopup {
public:
    static constexpr std::string_view CatcherName = "FastForwardCancelCatcher";
    static constexpr std::string_view TimeLeftText = "INFINITE";

    FastForwardPopup();

    void Awake() override;
    void Show() override;
    void Hide(bool makeSound, std::function<void()> onAnimationFinished = nullptr) override;

    void SetStatusButtonCallback(std::function<void()> callback) { statusButtonCallback_ = std::move(callback); }
    void SetSkipWaveButtonCallback(std::function<void()> callback) { skipWaveButtonCallback_ = std::move(callback); }
    void SetStatusText(bool on);
    void SetStatusButtonInteractable(bool interactable);
    // Shown when offered; usable only while the rainbow cookies cover the price.
    void SetSkipWaveButton(bool enable);
    void RecenterTimeLeftText();

    void UIEvent_ToggleStatusModeButton();
    void UIEvent_SkipWaveButton();

    // Asks the tower panels to drop the range circle when the popup goes.
    std::function<void()> hideRangeCircle;
    Event<> OnClickedOutside;

    std::uint64_t skipWavesHardCost = 10;

    [[nodiscard]] bool SkipWaveShown() const;
    [[nodiscard]] bool SkipWaveUsable() const;
    [[nodiscard]] std::string StatusText() const;
    // "ShowTop"/"HideTop" in the top placeholder, "Show"/"Hide" elsewhere.
    [[nodiscard]] std::string_view AnimationName(bool show) const;

private:
    std::function<void()> statusButtonCallback_;
    std::function<void()> skipWaveButtonCallback_;
    bool wired_ = false;
    Text* timeLeftText_ = nullptr;
    Text* statusText_ = nullptr;
    Text* priceText_ = nullptr;
    Button* statusButton_ = nullptr;
    GameObject* skipWaveButton_ = nullptr;
    CancelClickCatcher* catcher_ = nullptr;
};

}  // namespace ok
