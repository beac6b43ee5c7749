/*
 * Fills a popup frame with a cupcake total, an earnings boost line and a continue button, then
 * opens it with a sound. Init must run first, since it stores the popup and the two labels that
 * the other methods write to or open. SetData then puts the numbers in, and Show opens the frame.
 * A press on the button goes through UIManager, which is asked to close the popup.
 */
#include "battle/PrestigeCompletePanel.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "core/NumberFormatter.h"
#include "core/SaturatingMath.h"
#include "economy/RewardHelper.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "ui/PanelWidgets.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace ok {

void PrestigeCompletePanel::Init(Popup& popup) {
    popup_ = &popup;
    GameObject& panel = popup.GetGameObject();
    ClearBody(panel);
    SetShown(panel.Find("CloseButton"), false);  // only continue closes it
    StaticImage(panel, "CupcakeImage", {0, 230}, {260, 260}, "ui/Cupcake", Color::White());
    Label(panel, "TotalCaption", {0, 40}, {700, 60}, 40).value = "Cupcakes in this world";
    totalCupcakesLabel_ = &Label(panel, "TotalCupcakesLabel", {0, -40}, {600, 110}, 96);
    descriptionLabel_ = &Label(panel, "DescriptionLabel", {0, -170}, {820, 90}, 56);
    GameObject& next = PlainButton(panel, "ContinueButton", "CONTINUE", {0, -370}, {560, 130}, {0.36f, 0.72f, 0.33f, 1.0f}, 48);
    next.GetComponent<Button>()->OnClick.Add([this] { UiEvent_Continue(); });
}

std::string PrestigeCompletePanel::Description(float rewardMultiplier) {
    const double boost = std::nearbyint((static_cast<double>(rewardMultiplier) - 1.0) * 100.0);  // halves to even
    return "<#E37678>" + NumberFormatter::Format(SaturatingToU64(boost)) + "% <#4BB8E5>EARNINGS BOOST!";
}

// Call it after Init: earlier numbers are kept in the fields but not written to the labels later.
// The boost is read from RewardHelper at this moment, not worked out from the arguments.
void PrestigeCompletePanel::SetData(int totalCupcakes, int gainedCupcakes) {
    totalCupcakes_ = totalCupcakes;
    gainedCupcakes_ = gainedCupcakes;
    if (totalCupcakesLabel_ != nullptr) totalCupcakesLabel_->value = NumberFormatter::Format(static_cast<uint64_t>(std::max(0, totalCupcakes)));
    if (descriptionLabel_ != nullptr) descriptionLabel_->value = Description(RewardHelper::GetRewardMultiplier());
}

void PrestigeCompletePanel::Show() {
    if (popup_ == nullptr) return;
    popup_->Show();
    if (AudioManager* audio = AudioManager::Get()) audio->PlaySlot("RewardPopup", false);
}

void PrestigeCompletePanel::UiEvent_Continue() {
    // A press while the popup is not open asks for nothing.
    if (popup_ != nullptr && popup_->IsOpen()) UIManager::Get().RequestClose(*popup_);
}

}  // namespace ok
