// One of the cards panel's tabs: 0 towers, 1 enemies, 2 worlds.
#include "battle/actions/CardActionTargets.h"
#include "battle/actions/PlayerActions.h"

namespace ok {
namespace {

class SelectCardsTab final : public IPlayerAction {
public:
    ActionCheck Check(const ActionArgs& args) const override {
        if (OpenCardsPanel() == nullptr) return Refuse(Refusal::PanelClosed);
        // Valid values run from 0 to kTabCount - 1, so both -1 and kTabCount itself are refused.
        return args.value >= 0 && args.value < CardsPanel::kTabCount ? kAllowed : Refuse(Refusal::NotOffered);
    }
    // The cast and the panel pointer are not tested here; both rely on Check having just passed.
    void Apply(const ActionArgs& args) override { OpenCardsPanel()->SelectTab(static_cast<CardsPanel::Tab>(args.value)); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeSelectCardsTab(Battle&) { return std::make_unique<SelectCardsTab>(); }

}  // namespace ok
