// The paid supercharge of one tower, for rainbow cookies. (The free one after a retried wave is
// the retry's own doing, not a separate choice of the player.)
#include "battle/actions/PlayerActions.h"
#include "battle/actions/TowerActions.h"
#include "economy/Wallet.h"
#include "towers/TowersController.h"

namespace ok {
namespace {

class Supercharge final : public TowerAction {
public:
    using TowerAction::TowerAction;

    ActionCheck Check(const ActionArgs& args) const override {
        if (const ActionCheck tower = CheckTower(args); !tower) return tower;
        if (!Wallet::CanPay(Currency::Hard, battle_.GetTowersController()->GetTotalSuperchargingCosts())) {
            return Refuse(Refusal::NotEnoughRainbowCookies);
        }
        return kAllowed;
    }

    void Apply(const ActionArgs& args) override { battle_.GetTowersController()->ChargeTower(&TheTower(args)); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeSupercharge(Battle& battle) { return std::make_unique<Supercharge>(battle); }

}  // namespace ok
