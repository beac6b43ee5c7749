// Watch the shop's daily advert for rainbow cookies (claimed on the server's word, saved when the
// advert ends).
#include "battle/actions/PlayerActions.h"
#include "battle/actions/ShopActions.h"
#include "battle/Battle.h"
#include "battle/BattleShop.h"

namespace ok {
namespace {

class WatchDailyDeal final : public IPlayerAction {
public:
    explicit WatchDailyDeal(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs&) const override {
        if (const ActionCheck open = ShopOpenCheck(battle_); !open) return open;
        return battle_.GetShop().CanWatchDailyDeal() ? kAllowed : Refuse(Refusal::NothingToClaim);
    }

    void Apply(const ActionArgs&) override { battle_.GetShop().WatchDailyDeal(); }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeWatchDailyDeal(Battle& battle) { return std::make_unique<WatchDailyDeal>(battle); }

}  // namespace ok
