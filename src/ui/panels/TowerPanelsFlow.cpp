/*
 * Connects the battle's panel requests to the buy and upgrade panels, and carries the panels'
 * button presses back to the battle and its towers controller. Attach must run first: it
 * subscribes the handlers and sets battle_, without which neither panel opens. Each opening stores
 * the spot as an ObjectRef and installs the button callbacks, which look the spot and its tower up
 * again at the press instead of keeping pointers from the opening. When the upgrade panel hides,
 * it calls back into HideRangeCircle.
 */
#include "ui/panels/TowerPanelsFlow.h"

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

TowerSpot* SpotOf(const ObjectRef& ref) {
    GameObject* o = ref.Get();
    return o != nullptr ? o->GetComponent<TowerSpot>() : nullptr;
}

}  // namespace

void TowerPanelsFlow::Attach(Battle& battle, GameObject* rangeCircle) {
    battle_ = &battle;
    rangeCircle_ = ObjectRef(rangeCircle);
    if (rangeCircle != nullptr) {
        RangeCircle* spin = rangeCircle->GetComponent<RangeCircle>();
        if (spin == nullptr) spin = &rangeCircle->AddComponent<RangeCircle>();
        if (Scene* scene = rangeCircle->GetScene()) {
            // The hook keeps a Ref, not a plain pointer, and resolves it on every update, so a
            // circle that no longer exists is skipped.
            scene->OnUpdate.Add([circle = Ref<RangeCircle>(spin)](float realDt) {
                if (RangeCircle* c = circle.Get()) c->Spin(realDt);
            });
        }
    }
    buySubscription_ = battle.OnBuyPanelRequested.Add([this](TowerSpot* spot) {
        if (spot != nullptr) OpenBuyPanel(*spot);
    });
    upgradeSubscription_ = battle.OnUpgradePanelRequested.Add([this](TowerSpot* spot) {
        if (spot != nullptr) OpenUpgradePanel(*spot);
    });
    UIManager& ui = UIManager::Get();
    if (UpgradeSellTower* panel = ui.GetUpgradeSellTower()) {
        panel->Init(&battle, battle.GetTowersController());
        panel->hideRangeCircle = [this] { HideRangeCircle(); };
        panel->OnClickedOutside.Add([this] { UpgradePanel_OnClickedOutside(); });
    }
}

TowerSpot* TowerPanelsFlow::BuySpot() const { return SpotOf(buySpot_); }

void TowerPanelsFlow::OpenBuyPanel(TowerSpot& spot) {
    NewBuyTower* panel = UIManager::Get().GetBuyTower();
    if (panel == nullptr || battle_ == nullptr) return;
    // A locked spot leaves before buySpot_ and the callback are touched, so it can never become
    // the target of a purchase.
    if (spot.Locked) {
        if (onLockedSpotTapped) onLockedSpotTapped(spot);
        return;
    }
    buySpot_ = spot.GetGameObject().Ref();
    panel->buyButtonCallback = [this](TowerType kind) {
        TowerSpot* target = BuySpot();
        NewBuyTower* buy = UIManager::Get().GetBuyTower();
        if (target == nullptr || battle_ == nullptr) return;
        // Any result other than Built leaves the panel open and silent, so the player can pick
        // another kind.
        if (battle_->BuyTower(*target, kind) != Battle::BuyResult::Built) return;
        if (buy != nullptr) buy->Hide(true, nullptr);
        UiSound::Play("BuildTower");
    };
    panel->Show();
}

void TowerPanelsFlow::OpenUpgradePanel(TowerSpot& spot) {
    UIManager& ui = UIManager::Get();
    UpgradeSellTower* panel = ui.GetUpgradeSellTower();
    Tower* tower = spot.GetTower();
    if (panel == nullptr || battle_ == nullptr || tower == nullptr) return;
    TowersController* towers = battle_->GetTowersController();
    upgradeSpot_ = spot.GetGameObject().Ref();
    panel->upgradeButtonCallback = [this] {
        TowerSpot* s = SpotOf(upgradeSpot_);
        Tower* t = s != nullptr ? s->GetTower() : nullptr;
        UpgradeSellTower* p = UIManager::Get().GetUpgradeSellTower();
        TowersController* controller = battle_ != nullptr ? battle_->GetTowersController() : nullptr;
        if (t == nullptr || p == nullptr || controller == nullptr) return;
        controller->UpgradeTower(t);
        // The upgrade changes the figures on show, so they are all read again from the tower.
        p->Fill(*t, *controller);
    };
    panel->sellButtonCallback = [this] {
        TowerSpot* s = SpotOf(upgradeSpot_);
        Tower* t = s != nullptr ? s->GetTower() : nullptr;
        TowersController* controller = battle_ != nullptr ? battle_->GetTowersController() : nullptr;
        if (t == nullptr || controller == nullptr) return;
        // The selection is dropped while the tower still stands, so the UI does not keep a sold
        // tower selected; the spot lets go of it after the sale.
        UIManager::Get().ClearSelectedTower();
        controller->SellTower(t);
        s->ClearTower();
        if (UpgradeSellTower* p = UIManager::Get().GetUpgradeSellTower()) p->Hide(true, nullptr);
        // Hide does nothing while a popup is animating, and then would not reach hideRangeCircle.
        // This direct call clears the circle and selector in that case too; after a normal Hide it
        // merely repeats the work.
        HideRangeCircle();
    };
    panel->superchargeButtonCallback = [this] {
        TowerSpot* s = SpotOf(upgradeSpot_);
        Tower* t = s != nullptr ? s->GetTower() : nullptr;
        TowersController* controller = battle_ != nullptr ? battle_->GetTowersController() : nullptr;
        if (t != nullptr && controller != nullptr) controller->ChargeTower(t);
    };
    // The place must be chosen before Show, which picks the opening animation from showAtTop, and
    // before the selector below, which is given the same flag.
    panel->FixLocation(tower->Position());
    panel->Fill(*tower, *towers);
    panel->Show();
    ui.SetSelectedTower(tower);
    if (TargetPriority* selector = TargetPriority::Get()) {
        selector->GetGameObject().SetActive(true);
        selector->UpdateSelector(*tower, panel->showAtTop);
    }
}

void TowerPanelsFlow::HideRangeCircle() {
    UIManager::Get().ClearSelectedTower();
    if (GameObject* circle = rangeCircle_.Get()) circle->SetActive(false);
    if (TargetPriority* selector = TargetPriority::Get()) selector->GetGameObject().SetActive(false);
    if (battle_ != nullptr) battle_->ClickListener_OnMissClick();
}

void TowerPanelsFlow::UpgradePanel_OnClickedOutside() {
    if (battle_ == nullptr) return;
    UpgradeSellTower* panel = UIManager::Get().GetUpgradeSellTower();
    GameObject* hit = battle_->GetClickListener().GetClickable();
    TowerSpot* spot = hit != nullptr ? hit->GetComponent<TowerSpot>() : nullptr;
    // A tap on another standing tower goes through the battle's own spot handling without closing
    // the panel first. A tap anywhere else closes it, and an empty spot then opens the buy panel.
    if (spot != nullptr && spot->GetTower() != nullptr) {
        battle_->ClickListener_TowerSpotClicked(spot);
        return;
    }
    if (panel != nullptr) panel->Hide(true, nullptr);
    if (spot != nullptr) OpenBuyPanel(*spot);
}

}  // namespace ok
