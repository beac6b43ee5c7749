// Answer a lost wave by going back to the last checkpoint, for free.
#include "battle/actions/LostWaveActions.h"
#include "battle/actions/PlayerActions.h"

namespace ok {
namespace {

class FallBackToCheckpoint final : public LostWaveAction {
public:
    using LostWaveAction::LostWaveAction;
    ActionCheck Check(const ActionArgs&) const override { return CheckAsked(false); }
    void Apply(const ActionArgs&) override { battle_.UIEvent_LoseCheckpoint(); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeFallBackToCheckpoint(Battle& battle) {
    return std::make_unique<FallBackToCheckpoint>(battle);
}

}  // namespace ok
