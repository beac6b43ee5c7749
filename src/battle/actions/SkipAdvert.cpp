// Press skip on the advert that plays, once it can be skipped.
#include "battle/actions/PlayerActions.h"
#include "platform/RewardedAds.h"

namespace ok {
namespace {

class SkipAdvert final : public IPlayerAction {
public:
    ActionCheck Check(const ActionArgs&) const override {
        const auto screen = RewardedAds::Get().Screen();
        return screen && screen->skippable ? kAllowed : Refuse(Refusal::NoAdvert);
    }

    void Apply(const ActionArgs&) override { RewardedAds::Get().Skip(); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeSkipAdvert(Battle&) { return std::make_unique<SkipAdvert>(); }

}  // namespace ok
