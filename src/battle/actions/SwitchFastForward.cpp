// Switch fast forward on (value 1) or off (value 0), as the popup's status button does.
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"

namespace ok {
namespace {

class SwitchFastForward final : public IPlayerAction {
public:
    explicit SwitchFastForward(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs&) const override {
        return battle_.Initialized() ? kAllowed : Refuse(Refusal::NoBattle);
    }

    void Apply(const ActionArgs& args) override {
        if ((args.value != 0) != battle_.FastForwardMode()) battle_.ToggleFastForwardButton();
    }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeSwitchFastForward(Battle& battle) { return std::make_unique<SwitchFastForward>(battle); }

}  // namespace ok
