// Retry the lost wave for rainbow cookies, every tower supercharged.
#include "battle/actions/LostWaveActions.h"
#include "battle/actions/PlayerActions.h"
#include "economy/Wallet.h"

namespace ok {
namespace {

class RetryPaid final : public LostWaveAction {
public:
    using LostWaveAction::LostWaveAction;

    ActionCheck Check(const ActionArgs&) const override {
        // A refusal converts to false and is returned unchanged, so the player gets the shared
        // check's exact reason.
        if (const ActionCheck asked = CheckAsked(true); !asked) return asked;
        // The price comes from the try-again state, so it is read only after that state is known
        // to be visible.
        if (!Wallet::CanPay(Currency::Hard, battle_.GetTryAgainState().cost)) return Refuse(Refusal::NotEnoughRainbowCookies);
        return kAllowed;
    }

    void Apply(const ActionArgs&) override { battle_.UIEvent_TryAgainHard(); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeRetryPaid(Battle& battle) { return std::make_unique<RetryPaid>(battle); }

}  // namespace ok
