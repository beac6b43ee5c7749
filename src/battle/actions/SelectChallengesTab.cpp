// One of the challenges popup's tabs: 0 the day's challenges, 1 the daily rewards, 2 the achievements.
#include "battle/actions/GoalActionTargets.h"
#include "battle/actions/PlayerActions.h"

namespace ok {
namespace {

class SelectChallengesTab final : public IPlayerAction {
public:
    ActionCheck Check(const ActionArgs& args) const override {
        if (OpenChallengesPanel() == nullptr) return Refuse(Refusal::PanelClosed);
        return args.value >= 0 && args.value < ChallengesPanel::kTabCount ? kAllowed : Refuse(Refusal::NotOffered);
    }
    void Apply(const ActionArgs& args) override { OpenChallengesPanel()->SelectTab(static_cast<ChallengesPanel::Tab>(args.value)); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeSelectChallengesTab(Battle&) { return std::make_unique<SelectChallengesTab>(); }

}  // namespace ok
