// The away-earnings panel's advert, which triples its cookies however it ends.
#include "battle/actions/PlayerActions.h"
#include "battle/AdsManager.h"
#include "battle/Battle.h"
#include "engine/GameObject.h"
#include "ui/UIManager.h"
#include "ui/panels/IdleBonusPanel.h"

namespace ok {
namespace {

class WatchIdleBonusAdvert final : public IPlayerAction {
public:
    explicit WatchIdleBonusAdvert(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs&) const override {
        if (!battle_.Initialized()) return Refuse(Refusal::NoBattle);
        // The cast gives null both when there is no panel and when it is of another type; either
        // case is refused as a closed panel.
        const auto* panel = dynamic_cast<const IdleBonusPanel*>(UIManager::Get().GetIdleBonusPanel());
        if (panel == nullptr || !panel->IsOpen()) return Refuse(Refusal::PanelClosed);
        // While a popup is still moving the tap is refused, even though the panel already counts
        // as open.
        if (UIManager::Get().IsPopupAnimating()) return Refuse(Refusal::PanelMoving);
        // The advert is on offer only while the panel shows its advert part and no other advert is
        // running, so a second tap during playback is refused.
        if (!panel->AdPanelShown() || battle_.GetAds().AdShowingInProgress()) return Refuse(Refusal::NotOffered);
        return kAllowed;
    }

    void Apply(const ActionArgs&) override { battle_.PlayIdleBonusAdvert(); }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeWatchIdleBonusAdvert(Battle& battle) {
    return std::make_unique<WatchIdleBonusAdvert>(battle);
}

}  // namespace ok
