// A tap on the chest opening: opens the chest, shows the next card, then the summary.
#include "battle/actions/CardActionTargets.h"
#include "battle/actions/PlayerActions.h"

namespace ok {
namespace {

class TapChest final : public IPlayerAction {
public:
    ActionCheck Check(const ActionArgs&) const override {
        return ShownChestOpening() != nullptr ? kAllowed : Refuse(Refusal::NoChestOpening);
    }
    void Apply(const ActionArgs&) override { ShownChestOpening()->UiEvent_ClickCatcherClicked(); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeTapChest(Battle&) { return std::make_unique<TapChest>(); }

}  // namespace ok
