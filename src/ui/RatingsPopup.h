#pragma once
// "Enjoying Oven Keep?": "Rate" opens the store page and ends all asking; closing it, either
// way, marks the wave it asked at so that wave never asks again.
#include <string_view>

#include "ui/PanelPopup.h"

namespace ok {

class GameObject;

class RatingsPopup : public PanelPopup {
public:
    static constexpr std::string_view PanelName = "RatingsPopup";
    static constexpr std::string_view RateGameKey = "Rate Game";
    // "Dismissed Rating 13" for 13, 31 and 51, the waves that ask; empty for any other.
    [[nodiscard]] static std::string_view DismissedKey(int highestWave);
    static void Build(GameObject& panel);

    RatingsPopup();
    void Awake() override;
    void Show() override;
    void UIEvent_RateButton();

private:
    void OnHidden();
    bool wiredRating_ = false;
};

}  // namespace ok
