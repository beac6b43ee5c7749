// Tap a tower spot: an empty one opens the buy panel, a tower opens its panel (and the
// tutorial hears of it). Opening a panel pauses the battle, so a replay needs these taps too.
#include "battle/actions/ActionTargets.h"
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"

namespace ok {
namespace {

class SelectSpot final : public IPlayerAction {
public:
    explicit SelectSpot(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs& args) const override {
        if (!battle_.Initialized()) return Refuse(Refusal::NoBattle);
        return SpotOf(battle_, args.spot) != nullptr ? kAllowed : Refuse(Refusal::NoSuchSpot);
    }

    void Apply(const ActionArgs& args) override { battle_.ClickListener_TowerSpotClicked(SpotOf(battle_, args.spot)); }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeSelectSpot(Battle& battle) { return std::make_unique<SelectSpot>(battle); }

}  // namespace ok
