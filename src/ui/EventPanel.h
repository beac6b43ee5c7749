#pragma once
// The running special event: its title and message in the event's colour, its picture, and the
// time left, counted down every frame on the secure clock ("EXPIRED" once it has passed).
#include <cstdint>
#include <string>

#include "ui/PanelPopup.h"

namespace ok {

class GameObject;
class Image;
class Text;

class EventPanel : public PanelPopup {
public:
    static constexpr std::string_view PanelName = "SpecialEventPanel";

    // The picture, the time left and the OK button, on the generic frame.
    static void Build(GameObject& panel);

    EventPanel();
    void Awake() override;
    // Shows only while an event is applied.
    void Show() override;
    void UIEvent_OkButton();
    // Once a frame while shown.
    void UpdateTimeLeft();

    // "EXPIRED" after the expiry, else "0d 5h 3m 2s".
    [[nodiscard]] static std::string TimeLeftText(std::int64_t nowSeconds, std::int32_t expireTime);

private:
    void Fill();

    Text* title_ = nullptr;
    Text* message_ = nullptr;
    Text* timeLeft_ = nullptr;
    Image* picture_ = nullptr;
    std::int32_t expireTime_ = 0;
    std::int64_t shownSecond_ = -1;
    bool wiredEvent_ = false;
};

}  // namespace ok
