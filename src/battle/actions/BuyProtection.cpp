// One more charge of recipe protection for rainbow cookies, up to the most it holds.
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "economy/Wallet.h"

namespace ok {
namespace {

class BuyProtection final : public IPlayerAction {
public:
    explicit BuyProtection(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs&) const override {
        if (!battle_.Initialized()) return Refuse(Refusal::NoBattle);
        if (battle_.GetRecipeProtection() >= Battle::protectMaxHits) return Refuse(Refusal::ProtectionFull);
        if (!Wallet::CanPay(Currency::Hard, Battle::GetRecipeProtectionCost())) return Refuse(Refusal::NotEnoughRainbowCookies);
        return kAllowed;
    }

    void Apply(const ActionArgs&) override { battle_.BuyRecipeProtection(); }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeBuyProtection(Battle& battle) { return std::make_unique<BuyProtection>(battle); }

}  // namespace ok
