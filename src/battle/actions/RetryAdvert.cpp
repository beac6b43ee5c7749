// Retry the lost wave after an advert, which (watched, skipped or failed) supercharges every tower.
#include "battle/actions/LostWaveActions.h"
#include "battle/actions/PlayerActions.h"

namespace ok {
namespace {

class RetryAdvert final : public LostWaveAction {
public:
    using LostWaveAction::LostWaveAction;
    ActionCheck Check(const ActionArgs&) const override { return CheckAsked(true); }
    void Apply(const ActionArgs&) override { battle_.UIEvent_TryAgainAd(); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeRetryAdvert(Battle& battle) { return std::make_unique<RetryAdvert>(battle); }

}  // namespace ok
