// Confirm the reward popup a new wave put up, once its lock has run out.
#include "battle/actions/PlayerActions.h"
#include "ui/RewardPopup.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"

namespace ok {
namespace {

RewardPopup* OpenRewardPopup() {
    auto* popup = dynamic_cast<RewardPopup*>(UIManager::Get().GetRewardPopup());
    return popup != nullptr && popup->IsOpen() ? popup : nullptr;
}

class ConfirmReward final : public IPlayerAction {
public:
    ActionCheck Check(const ActionArgs&) const override {
        const RewardPopup* popup = OpenRewardPopup();
        if (popup == nullptr) return Refuse(Refusal::PanelClosed);
        return popup->IsLocked() ? Refuse(Refusal::PopupLocked) : kAllowed;
    }

    void Apply(const ActionArgs&) override { OpenRewardPopup()->UiEvent_Continue(); }
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeConfirmReward(Battle&) { return std::make_unique<ConfirmReward>(); }

}  // namespace ok
