/*
 * Holds one action object per ActionKind and sends player input through them. The UI callbacks
 * bound here pack their choice into ActionArgs and call Do, which checks the action, reports it to
 * the recorder and applies it. The recorder is shared by all registries in the process, while the
 * action objects belong to one battle.
 */
#include "battle/actions/Actions.h"

#include "ui/actions/PanelByName.h"
#include "battle/actions/PlayerActions.h"
#include "ui/cards/CardsPanel.h"
#include "ui/cards/ChestOpening.h"
#include "ui/challenges/ChallengesPanel.h"
#include "engine/GameObject.h"
#include "ui/RewardPopup.h"
#include "ui/challenges/LoginStreakPanel.h"
#include "ui/UIManager.h"
#include "ui/settings/SettingsPanel.h"

namespace ok {
namespace {

// A borrowed pointer: nothing here deletes it, so whoever sets it must keep it alive or set it
// back to null.
IActionRecorder* recorder = nullptr;

// A panel opened or closed by the player goes through the action while the battle lives; a
// panel of a scene on its way out is handled directly.
std::function<void(Popup&)> RoutedTo(std::weak_ptr<Actions*> alive, ActionKind kind, void (*directly)(Popup&)) {
    // The lambda holds a weak pointer, so it neither keeps the registry marked as alive nor
    // touches it once it is gone.
    return [alive = std::move(alive), kind, directly](Popup& popup) {
        const auto self = alive.lock();
        const auto index = PanelIndexOf(popup);
        // A popup without a panel index also takes the direct path. When Do refuses, there is no
        // fallback: the popup stays as it was.
        if (self && index) (*self)->Do(kind, {.value = *index});
        else directly(popup);
    };
}

}  // namespace

// Exact, case-sensitive match against the action table; an unknown word gives an empty result.
std::optional<ActionKind> ActionKindNamed(std::string_view word) {
    for (const ActionKindInfo& info : kActionKinds) {
        if (info.word == word) return info.kind;
    }
    return std::nullopt;
}

// The order of this list is a contract: Check and Do use the numeric value of ActionKind as the
// index, so each entry must stand at its kind's position. A swapped pair would still compile and
// run the wrong action, and a missing entry would leave a null pointer at the end of the array. A
// new kind needs its maker inserted at the matching place.
Actions::Actions(Battle& battle)
    : actions_{MakePlaceTower(battle),       MakeUpgradeTower(battle),      MakeSellTower(battle),
               MakeSupercharge(battle),      MakeChangeTargetMode(battle),  MakeUnlockKind(battle),
               MakeBuyProtection(battle),    MakeRetryWave(battle),         MakeRetryPaid(battle),
               MakeRetryAdvert(battle),      MakeFallBackToCheckpoint(battle), MakePrestige(battle),
               MakeSkipWave(battle),         MakeSwitchFastForward(battle), MakeChangeSetting(battle),
               MakeClaimWaveReward(battle),  MakeConfirmReward(battle),     MakeSelectSpot(battle),
               MakeTapOutsideTowerPanel(battle), MakeOpenPanel(battle),     MakeClosePanel(battle),
               MakeSkipAdvert(battle),       MakeOpenLink(battle),
               MakeTapChest(battle),         MakeContinueChest(battle),     MakeSelectCardsTab(battle),
               MakePreviewCard(battle),      MakeUpgradeCard(battle),
               MakeClaimIdleBonus(battle),   MakeWatchIdleBonusAdvert(battle),

               // The world map.
               MakeTravelToWorld(battle),    MakeUnlockWorld(battle),
               // The login streak.
               MakeCollectLoginReward(battle),

               // The drone.
               MakeTapDrone(battle),         MakeCollectDroneChest(battle),
               // The achievements popup.
               MakeClaimAchievement(battle), MakeClaimChallenge(battle),  MakeSelectChallengesTab(battle),
               // The shop.
               MakeBuyLootBox(battle),       MakeTakeFreeHardCurrency(battle), MakeWatchDailyDeal(battle)},
      self_(std::make_shared<Actions*>(this)) {}

Actions::~Actions() = default;

void Actions::SetRecorder(IActionRecorder* r) { recorder = r; }

void Actions::BindPanels() {
    UIManager& ui = UIManager::Get();
    // Copied as weak on purpose: self_ must remain the owner, so that its destruction with the
    // registry makes every later lock() fail.
    const std::weak_ptr<Actions*> alive = self_;
    ui.SetCloseHandler(RoutedTo(alive, ActionKind::ClosePanel, [](Popup& popup) { popup.Dismiss(); }));
    ui.SetOpenHandler(RoutedTo(alive, ActionKind::OpenPanel, [](Popup& popup) { popup.Show(); }));
    // The cast gives null when the panel is absent or of another type, and its callbacks are then
    // left unset.
    if (auto* settings = dynamic_cast<SettingsPanel*>(ui.GetSettingsPanel())) {
        settings->toggleCallback = [this](SettingType type) { Do(ActionKind::ChangeSetting, {.kind = static_cast<int>(type)}); };
        settings->linkCallback = [this](SettingsLink link) { Do(ActionKind::OpenLink, {.value = static_cast<int>(link)}); };
    }
    if (auto* reward = dynamic_cast<RewardPopup*>(ui.GetRewardPopup())) {
        reward->continueCallback = [this] { Do(ActionKind::ConfirmReward); };
    }
    BindCardPanels();
    // This handler is reached through the class rather than a panel instance, so it checks the
    // registry itself; a late call does nothing.
    LoginStreakPanel::collectHandler() = [alive](int index) {
        if (const auto self = alive.lock()) (*self)->Do(ActionKind::CollectLoginReward, {.value = index});
    };
    if (auto* challenges = ChallengesPanel::Find()) {
        // Tabs and list positions travel as plain ints in value. The claim actions test that
        // position against the current list again before using it.
        challenges->onTab = [this](ChallengesPanel::Tab tab) { Do(ActionKind::SelectChallengesTab, {.value = static_cast<int>(tab)}); };
        challenges->onClaimChallenge = [this](std::size_t i) { Do(ActionKind::ClaimChallenge, {.value = static_cast<int>(i)}); };
        challenges->onClaimAchievement = [this](std::size_t i) { Do(ActionKind::ClaimAchievement, {.value = static_cast<int>(i)}); };
    }
}

// Each panel is bound on its own, so a missing chest opening does not stop the cards panel from
// being wired.
void Actions::BindCardPanels() {
    UIManager& ui = UIManager::Get();
    if (auto* chest = dynamic_cast<ChestOpening*>(ui.GetChestOpening())) {
        chest->onTap = [this] { Do(ActionKind::TapChest); };
        chest->onContinue = [this] { Do(ActionKind::ContinueChest); };
    }
    if (auto* cards = dynamic_cast<CardsPanel*>(ui.GetCardsPanel())) {
        cards->onTab = [this](CardsPanel::Tab tab) { Do(ActionKind::SelectCardsTab, {.value = static_cast<int>(tab)}); };
        // A card travels as its integer code, since ActionArgs carries numbers and not card
        // objects.
        cards->onPreview = [this](const CardType& card) { Do(ActionKind::PreviewCard, {.value = card.Code()}); };
        cards->onUpgrade = [this](const CardType& card) { Do(ActionKind::UpgradeCard, {.value = card.Code()}); };
    }
}

// The kind is not range checked, so it must be a real enumerator.
ActionCheck Actions::Check(ActionKind kind, const ActionArgs& args) const {
    return actions_[static_cast<std::size_t>(kind)]->Check(args);
}

ActionCheck Actions::Do(ActionKind kind, const ActionArgs& args) {
    IPlayerAction& action = *actions_[static_cast<std::size_t>(kind)];
    // A refusal returns here, before anything is recorded or changed.
    const ActionCheck check = action.Check(args);
    if (!check) return check;
    // Written before it runs: an action that reloads the scene ends this registry with it.
    if (depth_ == 0 && recorder != nullptr) recorder->Record(kind, args);
    // While Apply runs, depth_ is at least 1, so a Do called from inside it is still checked and
    // applied but not recorded. Replaying the outer action therefore does not run the inner one
    // twice.
    ++depth_;
    action.Apply(args);
    --depth_;
    return check;
}

}  // namespace ok
