// Unlock a tower kind for good, with its puzzle pieces (value 0, the pieces stay) or with
// rainbow cookies (value 1).
#include "ui/actions/ActionKind.h"
#include "battle/actions/ActionTargets.h"
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "towers/TowerProps.h"
#include "towers/TowerUnlocksManager.h"
#include "ui/panels/NewBuyTower.h"
#include "ui/UIManager.h"

namespace ok {
namespace {

class UnlockKind final : public IPlayerAction {
public:
    explicit UnlockKind(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs& args) const override {
        // A missing unlocks manager is refused just like a battle that is not set up, so every
        // later test can use the pointer freely.
        const TowerUnlocksManager* unlocks = battle_.Initialized() ? battle_.GetTowerUnlocksManager() : nullptr;
        if (unlocks == nullptr) return Refuse(Refusal::NoBattle);
        const auto kind = BuildableKind(args.kind);
        if (!kind) return Refuse(Refusal::UnknownKind);
        // Asked before any price, so a kind that is already open is reported as such and not as
        // one the player cannot afford.
        if (!unlocks->NeedsUnlock(*kind)) return Refuse(Refusal::AlreadyUnlocked);
        // Any value other than Pieces takes the rainbow cookie path, here and in Apply alike, so
        // the price checked is the price used.
        if (args.value == static_cast<int>(UnlockWith::Pieces)) {
            return unlocks->CanUnlockWithPieces(*kind) ? kAllowed : Refuse(Refusal::NotEnoughPieces);
        }
        // A price of zero or less means the kind is not sold for rainbow cookies, which is a
        // different refusal from having too few of them.
        if (TowerProps::GetTowerUnlockRainbowCookies(*kind) <= 0) return Refuse(Refusal::NoHardPrice);
        return unlocks->CanUnlockWithHardCurrency(*kind) ? kAllowed : Refuse(Refusal::NotEnoughRainbowCookies);
    }

    void Apply(const ActionArgs& args) override {
        TowerUnlocksManager& unlocks = *battle_.GetTowerUnlocksManager();
        // The plain cast and the dereference above rely on Check having accepted the same args: it
        // proved that the manager exists and that the kind is buildable.
        const auto kind = static_cast<TowerType>(args.kind);
        const bool done = args.value == static_cast<int>(UnlockWith::Pieces) ? unlocks.UnlockWithPieces(kind)
                                                                             : unlocks.UnlockWithHardCurrency(kind);
        // A failed unlock changes nothing, so the buy panel is redrawn only after a success, and
        // only if it is on screen.
        if (!done) return;
        if (NewBuyTower* panel = UIManager::Get().GetBuyTower(); panel != nullptr && panel->IsVisible()) {
            panel->ResetScrollTextAndGlow();
            panel->GrayOutUnclaimedTowers();
        }
    }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeUnlockKind(Battle& battle) { return std::make_unique<UnlockKind>(battle); }

}  // namespace ok
