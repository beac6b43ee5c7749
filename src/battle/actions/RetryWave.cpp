// The lose panel's retry: free at the first wave, otherwise it offers the paid retry.
#include "battle/actions/LostWaveActions.h"
#include "battle/actions/PlayerActions.h"

namespace ok {
namespace {

class RetryWave final : public LostWaveAction {
public:
    using LostWaveAction::LostWaveAction;
    ActionCheck Check(const ActionArgs&) const override { return CheckAsked(false); }
    void Apply(const ActionArgs&) override { battle_.UIEvent_LoseRetry(); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeRetryWave(Battle& battle) { return std::make_unique<RetryWave>(battle); }

}  // namespace ok
