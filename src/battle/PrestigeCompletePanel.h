#pragma once
// The greeting after a prestige's reload: the world's cupcakes now and the earnings boost they
// give. Not closed by a tap outside; its continue button closes it.
//
// Lives on the "PrestigeCompletePanel" popup and adds "TotalCupcakesLabel", "DescriptionLabel"
// and "ContinueButton" to that frame. The description carries the text renderer's colour tags.
#include <string>

#include "engine/Component.h"

namespace ok {

class Popup;
class Text;

class PrestigeCompletePanel : public Component {
public:
    void Init(Popup& popup);
    void SetData(int totalCupcakes, int gainedCupcakes);
    // Opens with the reward sound.
    void Show();
    void UiEvent_Continue();

    // "<#E37678>37% <#4BB8E5>EARNINGS BOOST!" for a multiplier of 1.37.
    [[nodiscard]] static std::string Description(float rewardMultiplier);

    [[nodiscard]] int TotalCupcakes() const { return totalCupcakes_; }
    [[nodiscard]] int GainedCupcakes() const { return gainedCupcakes_; }

private:
    Popup* popup_ = nullptr;
    Text* totalCupcakesLabel_ = nullptr;
    Text* descriptionLabel_ = nullptr;
    int totalCupcakes_ = 0;
    int gainedCupcakes_ = 0;
};

}  // namespace ok
