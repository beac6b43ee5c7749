// Buy a box of the shop by its size: free when its label says "FREE" (claimed on the server's
// word), else for its price in rainbow cookies.
#include "battle/actions/PlayerActions.h"
#include "battle/actions/ShopActions.h"
#include "battle/Battle.h"
#include "battle/BattleShop.h"
#include "ui/shop/ShopOffers.h"

namespace ok {
namespace {

class BuyLootBox final : public IPlayerAction {
public:
    explicit BuyLootBox(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs& args) const override {
        if (args.value < 0 || args.value > static_cast<int>(ChestType::Large)) return Refuse(Refusal::NotOffered);
        if (const ActionCheck open = ShopOpenCheck(battle_); !open) return open;
        const auto chest = static_cast<ChestType>(args.value);
        if (battle_.GetShop().CanBuyBox(chest)) return kAllowed;
        const std::optional<ShopOffers::Offer> offer = ShopOffers::FreeOfferOf(chest);
        if (offer && battle_.GetShop().Offers().ClaimInFlight(*offer)) return Refuse(Refusal::NotOffered);
        return Refuse(Refusal::NotEnoughRainbowCookies);
    }

    void Apply(const ActionArgs& args) override { battle_.GetShop().BuyBox(static_cast<ChestType>(args.value)); }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeBuyLootBox(Battle& battle) { return std::make_unique<BuyLootBox>(battle); }

}  // namespace ok
