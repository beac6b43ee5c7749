// Take the shop's free rainbow cookies of the day (claimed on the server's word).
#include "battle/actions/PlayerActions.h"
#include "battle/actions/ShopActions.h"
#include "battle/Battle.h"
#include "battle/BattleShop.h"

namespace ok {
namespace {

class TakeFreeHardCurrency final : public IPlayerAction {
public:
    explicit TakeFreeHardCurrency(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs&) const override {
        if (const ActionCheck open = ShopOpenCheck(battle_); !open) return open;
        return battle_.GetShop().CanTakeFreeHard() ? kAllowed : Refuse(Refusal::NothingToClaim);
    }

    void Apply(const ActionArgs&) override { battle_.GetShop().TakeFreeHard(); }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeTakeFreeHardCurrency(Battle& battle) {
    return std::make_unique<TakeFreeHardCurrency>(battle);
}

}  // namespace ok
