// Build a tower of a kind on an open, empty spot for its price in cookies.
#include "battle/actions/ActionTargets.h"
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "economy/Wallet.h"
#include "towers/TowerProps.h"
#include "towers/TowerSpot.h"
#include "towers/TowerUnlocksManager.h"
#include "towers/TowersController.h"
#include "ui/panels/NewBuyTower.h"
#include "ui/UIManager.h"
#include "ui/UiSound.h"
#include "ui/UiTutorial.h"

namespace ok {
namespace {

class PlaceTower final : public IPlayerAction {
public:
    explicit PlaceTower(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs& args) const override {
        const TowerSpot* spot = SpotOf(battle_, args.spot);
        // A null spot has two possible reasons, so the battle's state picks which one the player
        // is told.
        if (spot == nullptr) return Refuse(battle_.Initialized() ? Refusal::NoSuchSpot : Refusal::NoBattle);
        const auto kind = BuildableKind(args.kind);
        if (!kind) return Refuse(Refusal::UnknownKind);
        if (spot->Locked) return Refuse(Refusal::SpotLocked);
        if (!spot->IsAvailable()) return Refuse(Refusal::SpotTaken);
        if (!battle_.GetTowerUnlocksManager()->IsTowerBuyable(*kind)) return Refuse(Refusal::KindLocked);
        // The limit counts towers already standing: with a maximum of 3, two placed lets a third
        // through, and three placed refuses because 3 >= 3.
        if (battle_.GetTowersController()->GetNumTowersPlaced(*kind) >= TowerProps::MaxNumber(*kind)) {
            return Refuse(Refusal::MaxNumberReached);
        }
        // The buy panel could not close over the new tower while it still moves.
        const NewBuyTower* panel = UIManager::Get().GetBuyTower();
        // All three conditions must hold, so another popup's animation does not block building
        // while the buy panel is closed.
        if (panel != nullptr && panel->IsOpen() && UIManager::Get().IsPopupAnimating()) return Refuse(Refusal::PanelMoving);
        if (!Wallet::CanPay(Currency::Soft, TowerProps::Price(*kind))) return Refuse(Refusal::NotEnoughCookies);
        return kAllowed;
    }

    void Apply(const ActionArgs& args) override {
        // The first call fetches the tutorial's callback and the second pair of brackets runs it.
        // It is tested first because it may be unset, and it runs before the purchase below.
        if (UiTutorial::ForcingFirstBuy() && UiTutorial::onForcedBuyDone()) UiTutorial::onForcedBuyDone()();
        TowerSpot& spot = *SpotOf(battle_, args.spot);
        // The purchase reports its own result even after Check. Anything but Built leaves the
        // panel open and plays no sound. The plain cast relies on Check having accepted the kind
        // through BuildableKind.
        if (battle_.BuyTower(spot, static_cast<TowerType>(args.kind)) != Battle::BuyResult::Built) return;
        if (NewBuyTower* panel = UIManager::Get().GetBuyTower()) panel->Hide(true, nullptr);
        UiSound::Play("BuildTower");
    }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakePlaceTower(Battle& battle) { return std::make_unique<PlaceTower>(battle); }

}  // namespace ok
