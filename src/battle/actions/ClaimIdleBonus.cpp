// Continue on the away-earnings panel: the cookies of this absence (tripled after its advert).
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"
#include "ui/panels/IdleBonusPanel.h"

namespace ok {
namespace {

// Keeps no state beyond the battle reference, so the battle must outlive it.
class ClaimIdleBonus final : public IPlayerAction {
public:
    explicit ClaimIdleBonus(Battle& battle) : battle_(battle) {}

    // The battle is tested first, then the panel, then movement; the first failure decides the
    // reason returned.
    ActionCheck Check(const ActionArgs&) const override {
        if (!battle_.Initialized()) return Refuse(Refusal::NoBattle);
        const Popup* panel = UIManager::Get().GetIdleBonusPanel();
        if (panel == nullptr || !panel->IsOpen()) return Refuse(Refusal::PanelClosed);
        // Asks the UI manager, not this panel, whether a popup is animating.
        if (UIManager::Get().IsPopupAnimating()) return Refuse(Refusal::PanelMoving);
        return kAllowed;
    }

    // Repeats none of the tests, so it relies on Check having passed. The arguments are ignored.
    void Apply(const ActionArgs&) override { battle_.GrantIdleBonus(); }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeClaimIdleBonus(Battle& battle) { return std::make_unique<ClaimIdleBonus>(battle); }

}  // namespace ok
