// Sell a tower for its sell price (the panel asks for a second tap first): the spot is empty
// again and the tower's panel and range circle go away.
#include "battle/actions/PlayerActions.h"
#include "battle/actions/TowerActions.h"
#include "towers/TowerSpot.h"
#include "towers/TowersController.h"
#include "ui/panels/UpgradeSellTower.h"
#include "ui/UIManager.h"

namespace ok {
namespace {

class SellTower final : public TowerAction {
public:
    using TowerAction::TowerAction;

    ActionCheck Check(const ActionArgs& args) const override { return CheckTower(args); }

    void Apply(const ActionArgs& args) override {
        TowerSpot& spot = *SpotOf(battle_, args.spot);
        UIManager& ui = UIManager::Get();
        ui.ClearSelectedTower();
        battle_.GetTowersController()->SellTower(spot.GetTower());
        spot.ClearTower();
        if (UpgradeSellTower* panel = ui.GetUpgradeSellTower()) panel->Hide(true, nullptr);
        battle_.ClickListener_OnMissClick();
    }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeSellTower(Battle& battle) { return std::make_unique<SellTower>(battle); }

}  // namespace ok
