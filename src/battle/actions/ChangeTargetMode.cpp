// Turn a tower's target mode one step (value -1 or +1) through Weak, First, Last and Strong.
#include "battle/actions/PlayerActions.h"
#include "battle/actions/TowerActions.h"
#include "towers/Tower.h"
#include "ui/panels/TargetPriority.h"

namespace ok {
namespace {

class ChangeTargetMode final : public TowerAction {
public:
    using TowerAction::TowerAction;

    ActionCheck Check(const ActionArgs& args) const override {
        if (const ActionCheck tower = CheckTower(args); !tower) return tower;
        if (TheTower(args).TargetMode == TowerTargetMode::All) return Refuse(Refusal::FixedTargetMode);
        return kAllowed;
    }

    void Apply(const ActionArgs& args) override { TargetPriority::ToggleTargetMode(TheTower(args), args.value); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeChangeTargetMode(Battle& battle) { return std::make_unique<ChangeTargetMode>(battle); }

}  // namespace ok
