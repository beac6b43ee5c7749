// The chest's continue button, shown with the summary: closes it and goes back where it came from.
#include "battle/actions/CardActionTargets.h"
#include "battle/actions/PlayerActions.h"

namespace ok {
namespace {

class ContinueChest final : public IPlayerAction {
public:
    ActionCheck Check(const ActionArgs&) const override {
        const ChestOpening* opening = ShownChestOpening();
        if (opening == nullptr) return Refuse(Refusal::NoChestOpening);
        return opening->InSummary() ? kAllowed : Refuse(Refusal::ChestNotDone);
    }
    void Apply(const ActionArgs&) override { ShownChestOpening()->UiEvent_ContinueClicked(); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeContinueChest(Battle&) { return std::make_unique<ContinueChest>(); }

}  // namespace ok
