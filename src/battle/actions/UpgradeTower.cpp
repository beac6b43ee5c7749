// Raise a tower one level for its upgrade price (a held button repeats this action).
#include "battle/actions/PlayerActions.h"
#include "battle/actions/TowerActions.h"
#include "economy/Wallet.h"
#include "towers/TowersController.h"
#include "ui/panels/UpgradeSellTower.h"
#include "ui/UIManager.h"

namespace ok {
namespace {

class UpgradeTower final : public TowerAction {
public:
    using TowerAction::TowerAction;

    ActionCheck Check(const ActionArgs& args) const override {
        // Must come first: TheTower dereferences the tower on the spot, and only a passed
        // CheckTower proves there is one.
        if (const ActionCheck tower = CheckTower(args); !tower) return tower;
        // The price is asked for afresh at each check, so a repeated upgrade is measured against
        // the tower's current cost.
        const uint64_t cost = battle_.GetTowersController()->GetTowerUpgradeCost(TheTower(args));
        if (!Wallet::CanPay(Currency::Soft, cost)) return Refuse(Refusal::NotEnoughCookies);
        return kAllowed;
    }

    void Apply(const ActionArgs& args) override {
        Tower& tower = TheTower(args);
        TowersController& towers = *battle_.GetTowersController();
        towers.UpgradeTower(&tower);
        UIManager& ui = UIManager::Get();
        // The action names its tower by spot, which need not be the one selected in the panel. The
        // panel is refilled only when the two match, otherwise it would show another tower's
        // figures.
        if (UpgradeSellTower* panel = ui.GetUpgradeSellTower(); panel != nullptr && ui.GetSelectedTower() == &tower) {
            panel->Fill(tower, towers);
        }
    }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeUpgradeTower(Battle& battle) { return std::make_unique<UpgradeTower>(battle); }

}  // namespace ok
