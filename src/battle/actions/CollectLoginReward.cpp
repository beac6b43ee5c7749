// A tile of the login calendar: the day's reward, or one of the four of a cycle's last day.
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "engine/GameObject.h"
#include "meta/LoginStreakManager.h"
#include "ui/UIManager.h"
#include "ui/challenges/LoginStreakPanel.h"

namespace ok {
namespace {

class CollectLoginReward final : public IPlayerAction {
public:
    explicit CollectLoginReward(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs& args) const override {
        if (!battle_.Initialized()) return Refuse(Refusal::NoBattle);
        const LoginStreakPanel* calendar = LoginStreakPanel::Current();
        if (calendar == nullptr) return Refuse(Refusal::NoSuchPanel);
        // Only a calendar in front of the player can be pressed.
        if (!calendar->GetGameObject().ActiveInHierarchy()) return Refuse(Refusal::PanelClosed);
        if (UIManager::Get().IsPopupAnimating()) return Refuse(Refusal::PanelMoving);
        if (!LoginStreakManager::Get().CanCollect(args.value)) return Refuse(Refusal::NothingToClaim);
        return kAllowed;
    }

    void Apply(const ActionArgs& args) override {
        if (LoginStreakPanel* calendar = LoginStreakPanel::Current()) calendar->UiEvent_Collect(args.value);
    }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeCollectLoginReward(Battle& battle) {
    return std::make_unique<CollectLoginReward>(battle);
}

}  // namespace ok
