#pragma once
// The question before a prestige: what one cupcake is worth, how many the world has, and the
// button that sends the world back to wave 1 for the cupcakes it names.
//
// Lives on the "PrestigeConfirmation" popup and adds its widgets to that frame: "RewardText",
// "CupcakeImage", "CurrencyIcon", "CountText", "PrestigeButton" (its caption the cupcakes to gain).
#include <string_view>

#include "engine/Component.h"

namespace ok {

class Battle;
class Image;
class Popup;
class Text;

class PrestigeConfirmation : public Component {
public:
    // Set (and saved) the first time the confirmation opens: the map's badge stops asking.
    static constexpr std::string_view SeenPreference = "Prestige Confirmation";

    void Init(Battle& battle, Popup& popup);
    // The world and the cupcakes its prestige would give, as the map offers them.
    void SetData(int worldIndex, int cupcakesCount);
    void UIEvent_PrestigeButton();

    [[nodiscard]] int WorldIndex() const { return worldIndex_; }
    [[nodiscard]] int CupcakesRewardCount() const { return cupcakesRewardCount_; }

private:
    void OnOpened();

    Battle* battle_ = nullptr;
    Popup* popup_ = nullptr;
    int worldIndex_ = 0;
    int cupcakesRewardCount_ = 0;
    Text* rewardText_ = nullptr;
    Image* currencyIcon_ = nullptr;
    Text* countText_ = nullptr;
    Text* buttonLabel_ = nullptr;
};

}  // namespace ok
