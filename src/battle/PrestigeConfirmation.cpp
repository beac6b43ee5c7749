/*
 * Builds the question shown before a prestige and turns its button into a battle action. Init lays
 * the widgets out once and subscribes to the popup's OnShow, so the bonus, the currency icon and
 * the cupcake count are read anew at each opening. The reward on the button comes by another way:
 * the caller hands it in through SetData.
 */
#include "battle/PrestigeConfirmation.h"

#include <algorithm>
#include <string>

#include "battle/Battle.h"
#include "battle/actions/Actions.h"
#include "core/NumberFormatter.h"
#include "economy/SoftCurrencyIcon.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "meta/PrestigeProps.h"
#include "meta/WorldManager.h"
#include "meta/WorldSetup.h"
#include "platform/Preferences.h"
#include "ui/PanelWidgets.h"
#include "ui/Popup.h"

namespace ok {
namespace {

constexpr Color kPrestigeColor{0.62f, 0.36f, 0.78f, 1.0f};

std::string Percent(float fraction) { return std::to_string(static_cast<int>(fraction * 100.0f + 0.5f)); }

}  // namespace

void PrestigeConfirmation::Init(Battle& battle, Popup& popup) {
    battle_ = &battle;
    popup_ = &popup;
    GameObject& panel = popup.GetGameObject();
    ClearBody(panel);
    Label(panel, "Explanation", {0, 300}, {820, 150}, 40).value =
        "Start this world again from wave 1.\nTowers, their levels and your cookies stay.";
    // "1% EARNINGS PER" between the world's cookie and a cupcake: what one cupcake is worth.
    currencyIcon_ = &StaticImage(panel, "CurrencyIcon", {-330, 130}, {90, 90}, SoftCurrencyIcon(0), Color::White());
    rewardText_ = &Label(panel, "RewardText", {-20, 130}, {500, 90}, 54, TextAlign::Center, {}, {0.89f, 0.46f, 0.47f, 1.0f});
    StaticImage(panel, "CupcakeImage", {300, 130}, {120, 120}, "ui/Cupcake", Color::White());
    Label(panel, "EarningsCaption", {0, 50}, {780, 56}, 36).value = "on every cookie of this world, for good";
    Label(panel, "CountCaption", {0, -60}, {700, 60}, 40).value = "Cupcakes in this world";
    StaticImage(panel, "CountIcon", {-70, -135}, {80, 80}, "ui/Cupcake", Color::White());
    countText_ = &Label(panel, "CountText", {50, -135}, {200, 80}, 56);
    // Made with an empty caption, which SetData fills with the reward; the word PRESTIGE is a
    // separate child placed above it.
    GameObject& prestige = PlainButton(panel, "PrestigeButton", "", {0, -330}, {620, 140}, kPrestigeColor, 48);
    StaticImage(prestige, "CupcakeIcon", {-220, 0}, {90, 90}, "ui/Cupcake", Color::White());
    Label(prestige, "Caption", {0, 48}, {300, 40}, 30, TextAlign::Center, {}, Color::White()).value = "PRESTIGE";
    buttonLabel_ = CaptionOf(prestige);
    prestige.GetComponent<Button>()->OnClick.Add([this] { UIEvent_PrestigeButton(); });
    // The callback holds a bare pointer to this component, so the component must live as long as
    // the popup can still be shown.
    popup.OnShow.Add([this] { OnOpened(); });
}

// Needs Init first, or the count never reaches the button. A negative count shows as 0, while
// CupcakesRewardCount still returns it as given.
void PrestigeConfirmation::SetData(int worldIndex, int cupcakesCount) {
    worldIndex_ = worldIndex;
    cupcakesRewardCount_ = cupcakesCount;
    if (buttonLabel_ != nullptr) buttonLabel_->value = NumberFormatter::Format(static_cast<uint64_t>(std::max(0, cupcakesCount)));
}

void PrestigeConfirmation::OnOpened() {
    if (rewardText_ != nullptr) rewardText_->value = Percent(PrestigeProps::GetRewardBonusPerCupcake()) + "% EARNINGS PER";
    // The icon and the count follow the world that is current at opening, not the index kept by
    // SetData.
    const int world = WorldSetup::WorldIndex();
    if (currencyIcon_ != nullptr) currencyIcon_->spriteId = std::string(SoftCurrencyIcon(world));
    const WorldManager* worlds = battle_ != nullptr ? battle_->GetWorldManager() : nullptr;
    // Without a battle or a world manager the count is 0. The lower bound keeps a negative count
    // from wrapping to a huge number in the unsigned cast below.
    const int cupcakes = worlds != nullptr ? std::max(0, worlds->GetCupcakesCount(world)) : 0;
    if (countText_ != nullptr) countText_->value = NumberFormatter::Format(static_cast<uint64_t>(cupcakes));
    Preferences& preferences = Preferences::Get();
    // Written and saved only while the stored value is not 1, so later openings cause no save.
    if (preferences.GetInt(SeenPreference, 0) != 1) {
        preferences.SetInt(SeenPreference, 1);
        preferences.Save();
    }
}

void PrestigeConfirmation::UIEvent_PrestigeButton() {
    // Only the kind of action is passed; the world and the count from SetData do not travel with
    // it.
    if (battle_ != nullptr) battle_->GetActions().Do(ActionKind::Prestige);
}

}  // namespace ok
