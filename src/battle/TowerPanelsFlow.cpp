/*
 * Links taps on tower spots to the buy and upgrade panels, and the panels' buttons to battle
 * actions. Attach subscribes to the battle's two open requests and fills the panels' callbacks;
 * opening a panel stores a reference to its spot, and the callbacks look that spot up when
 * pressed. The buttons change nothing themselves: they send an action kind with the spot's Id to
 * the battle, which decides whether it is allowed.
 */
#include "battle/TowerPanelsFlow.h"

#include "battle/actions/Actions.h"
#include "battle/Battle.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "ui/panels/RangeCircle.h"
#include "platform/Log.h"
#include "towers/Tower.h"
#include "towers/TowerSpot.h"
#include "towers/TowersController.h"
#include "ui/panels/NewBuyTower.h"
#include "ui/panels/TargetPriority.h"
#include "ui/panels/UpgradeSellTower.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"

namespace ok {
namespace {

// Gives null both when the reference yields no object and when the object carries no TowerSpot, so
// callers need one check for either.
TowerSpot* SpotOf(const ObjectRef& ref) {
    GameObject* o = ref.Get();
    return o != nullptr ? o->GetComponent<TowerSpot>() : nullptr;
}

}  // namespace

// The panels, the selector and the range circle are each optional; the wiring for one that is
// missing is skipped.
void TowerPanelsFlow::Attach(Battle& battle, GameObject* rangeCircle) {
    battle_ = &battle;
    rangeCircle_ = ObjectRef(rangeCircle);
    if (rangeCircle != nullptr) {
        RangeCircle* spin = rangeCircle->GetComponent<RangeCircle>();
        if (spin == nullptr) spin = &rangeCircle->AddComponent<RangeCircle>();
        if (Scene* scene = rangeCircle->GetScene()) {
            // The callback keeps a Ref and resolves it each frame instead of holding a bare
            // pointer, and skips the spin when the circle can't be resolved.
            scene->OnUpdate.Add([circle = Ref<RangeCircle>(spin)](float realDt) {
                if (RangeCircle* c = circle.Get()) c->Spin(realDt);
            });
        }
    }
    // The subscription is kept in a member, as is the one for the upgrade panel below.
    buySubscription_ = battle.OnBuyPanelRequested.Add([this](TowerSpot* spot) {
        if (spot != nullptr) OpenBuyPanel(*spot);
    });
    upgradeSubscription_ = battle.OnUpgradePanelRequested.Add([this](TowerSpot* spot) {
        if (spot != nullptr) OpenUpgradePanel(*spot);
    });
    UIManager& ui = UIManager::Get();
    if (UpgradeSellTower* panel = ui.GetUpgradeSellTower()) {
        panel->Init(battle.GetTowersController());
        panel->hideRangeCircle = [this] { HideRangeCircle(); };
        // The tap lands on whatever spot lies under the pointer; the action decides from there.
        panel->OnClickedOutside.Add([this] {
            if (battle_ == nullptr) return;
            GameObject* hit = battle_->GetClickListener().GetClickable();
            const TowerSpot* spot = hit != nullptr ? hit->GetComponent<TowerSpot>() : nullptr;
            // A tap that hits no tower spot is still sent, with -1 in place of a spot Id.
            battle_->GetActions().Do(ActionKind::TapOutsideTowerPanel, {.spot = spot != nullptr ? spot->Id : -1});
        });
        // These callbacks name no spot: they act on whichever one OpenUpgradePanel stored last, so
        // setting them once serves all spots.
        panel->upgradeButtonCallback = [this] { ActOnShownTower(ActionKind::UpgradeTower); };
        panel->sellButtonCallback = [this] { ActOnShownTower(ActionKind::SellTower); };
        panel->superchargeButtonCallback = [this] { ActOnShownTower(ActionKind::Supercharge); };
        // The two questions go through Check, which asks about the action without doing it, while
        // the buttons above go through Do.
        panel->canUpgrade = [this] { return CanActOnShownTower(ActionKind::UpgradeTower); };
        panel->canSupercharge = [this] { return CanActOnShownTower(ActionKind::Supercharge); };
    }
    if (NewBuyTower* buy = ui.GetBuyTower()) {
        buy->buyButtonCallback = [this](TowerType kind) {
            if (const TowerSpot* target = BuySpot(); target != nullptr && battle_ != nullptr) {
                battle_->GetActions().Do(ActionKind::PlaceTower, {.spot = target->Id, .kind = static_cast<int>(kind)});
            }
        };
        // Unlocking concerns a tower kind, so no spot is needed. The result tells the panel
        // whether the action was allowed; without a battle it is false.
        buy->unlockButtonCallback = [this](TowerType kind, bool withRainbowCookies) {
            const int with = static_cast<int>(withRainbowCookies ? UnlockWith::RainbowCookies : UnlockWith::Pieces);
            return battle_ != nullptr &&
                   battle_->GetActions().Do(ActionKind::UnlockKind, {.kind = static_cast<int>(kind), .value = with}).Allowed();
        };
    }
    if (TargetPriority* selector = TargetPriority::Get()) {
        selector->toggleCallback = [this](int direction) {
            if (const TowerSpot* s = SpotOf(upgradeSpot_); s != nullptr && battle_ != nullptr) {
                // The direction travels as the action's value, and the spot is the one whose
                // upgrade panel was opened last.
                battle_->GetActions().Do(ActionKind::ChangeTargetMode, {.spot = s->Id, .value = direction});
            }
        };
    }
}

TowerSpot* TowerPanelsFlow::BuySpot() const { return SpotOf(buySpot_); }

void TowerPanelsFlow::ActOnShownTower(ActionKind kind) {
    const TowerSpot* s = SpotOf(upgradeSpot_);
    if (s != nullptr && battle_ != nullptr) battle_->GetActions().Do(kind, {.spot = s->Id});
}

// False when the spot can't be found or there is no battle, so the panel gets a plain no in these
// cases.
bool TowerPanelsFlow::CanActOnShownTower(ActionKind kind) const {
    const TowerSpot* s = SpotOf(upgradeSpot_);
    return s != nullptr && battle_ != nullptr && battle_->GetActions().Check(kind, {.spot = s->Id}).Allowed();
}

void TowerPanelsFlow::OpenBuyPanel(TowerSpot& spot) {
    NewBuyTower* panel = UIManager::Get().GetBuyTower();
    if (panel == nullptr || battle_ == nullptr) return;
    // A locked spot never opens the panel and leaves the stored buy spot unchanged; the tap is
    // only passed to the handler, if one is set.
    if (spot.Locked) {
        if (onLockedSpotTapped) onLockedSpotTapped(spot);
        return;
    }
    // Stored before Show, so a purchase from the open panel already has its target.
    buySpot_ = spot.GetGameObject().Ref();
    panel->Show();
}

void TowerPanelsFlow::OpenUpgradePanel(TowerSpot& spot) {
    UIManager& ui = UIManager::Get();
    UpgradeSellTower* panel = ui.GetUpgradeSellTower();
    Tower* tower = spot.GetTower();
    // A spot without a tower opens nothing, and the spot stored earlier stays in place.
    if (panel == nullptr || battle_ == nullptr || tower == nullptr) return;
    TowersController* towers = battle_->GetTowersController();
    // Set before the panel is filled and shown, so that canUpgrade and canSupercharge answer for
    // this tower and not for the one shown before.
    upgradeSpot_ = spot.GetGameObject().Ref();
    panel->FixLocation(tower->Position());
    panel->Fill(*tower, *towers);
    panel->Show();
    ui.SetSelectedTower(tower);
    if (TargetPriority* selector = TargetPriority::Get()) {
        selector->GetGameObject().SetActive(true);
        selector->UpdateSelector(*tower, panel->showAtTop);
    }
}

// Undoes what opening the upgrade panel showed around the tower: the selection, the circle and the
// target selector. The panel calls it through its hideRangeCircle hook, and the battle is told
// last, as for a click that missed. The stored upgrade spot is kept until the next opening.
void TowerPanelsFlow::HideRangeCircle() {
    UIManager::Get().ClearSelectedTower();
    if (GameObject* circle = rangeCircle_.Get()) circle->SetActive(false);
    if (TargetPriority* selector = TargetPriority::Get()) selector->GetGameObject().SetActive(false);
    if (battle_ != nullptr) battle_->ClickListener_OnMissClick();
}

// Three cases: a spot with a tower goes back to the battle as an ordinary spot click, with no Hide
// here; an empty spot hides the upgrade panel and then tries the buy panel; no spot just hides it.
void TowerPanelsFlow::UpgradePanel_OnClickedOutside(TowerSpot* spot) {
    if (battle_ == nullptr) return;
    UpgradeSellTower* panel = UIManager::Get().GetUpgradeSellTower();
    if (spot != nullptr && spot->GetTower() != nullptr) {
        battle_->ClickListener_TowerSpotClicked(spot);
        return;
    }
    if (panel != nullptr) panel->Hide(true, nullptr);
    // Runs after the hide, so the upgrade panel is told to go before the buy panel opens. A locked
    // spot ends in the locked-spot handler instead.
    if (spot != nullptr) OpenBuyPanel(*spot);
}

}  // namespace ok
