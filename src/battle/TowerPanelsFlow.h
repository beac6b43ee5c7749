#pragma once
// What the battle does with its tower panels: a tap on an empty spot opens the buy panel for
// it, a tap on a tower opens the upgrade/sell panel (with the target selector), the panels'
// buttons act through the towers controller, and a tap outside the upgrade/sell panel is
// routed to the spot under the pointer. Lives on the interface root of the battle scene.
#include <functional>

#include "ui/actions/ActionKind.h"
#include "engine/Component.h"
#include "engine/ObjectRef.h"

namespace ok {

class Battle;
class GameObject;
class TowerSpot;

class TowerPanelsFlow : public Component {
public:
    // A tap on a spot that is not open yet (the battle shows its "reach wave" banner).
    std::function<void(TowerSpot&)> onLockedSpotTapped;

    // Subscribes to the battle's spot taps and to the panels of the popup manager (call after
    // UIManager::Init). rangeCircle is the battle's, hidden with the upgrade panel.
    void Attach(Battle& battle, GameObject* rangeCircle);

    void OpenBuyPanel(TowerSpot& spot);
    void OpenUpgradePanel(TowerSpot& spot);
    // A tap beside the upgrade/sell panel, on the spot under the pointer (none: empty ground).
    void UpgradePanel_OnClickedOutside(TowerSpot* spot);
    // Deselects the tower and hides its range circle and target selector.
    void HideRangeCircle();

    [[nodiscard]] TowerSpot* BuySpot() const;

private:
    // The panels' buttons act on the tower whose panel is open.
    void ActOnShownTower(ActionKind kind);
    [[nodiscard]] bool CanActOnShownTower(ActionKind kind) const;

    Battle* battle_ = nullptr;
    ObjectRef rangeCircle_;
    ObjectRef buySpot_;
    ObjectRef upgradeSpot_;
    int buySubscription_ = 0;
    int upgradeSubscription_ = 0;
};

}  // namespace ok
