#include "SimDrone.h"

#include "battle/AdsManager.h"
#include "battle/Battle.h"
#include "battle/actions/Actions.h"
#include "battle/drone/DroneEvent.h"
#include "ui/actions/PanelByName.h"

namespace ok::app {

bool SimDrone::Turn(Battle& battle, bool takeChests) {
    DroneEvent* drone = battle.GetDroneEvent();
    if (drone == nullptr) return false;
    Actions& actions = battle.GetActions();
    if (drone->SpecialPending()) {
        if (battle.GetAds().AdShowingInProgress()) return true;
        if (!advertAsked_ && takeChests) {
            if (actions.Do(ActionKind::CollectDroneChest)) {
                advertAsked_ = true;
                ++specials_;
            }
            return true;
        }
        // Not wanted, or the advert ended without paying (an error, or it never reported): the
        // chest is gone.
        // A close asked while the panel still moves is tried again; the chest counts once.
        if (const auto panel = PanelIndexNamed("DronePanel"); panel && actions.Do(ActionKind::ClosePanel, {.value = *panel})) {
            if (!closeAsked_) ++forfeited_;
            closeAsked_ = true;
            advertAsked_ = false;
        }
        return true;
    }
    if (advertAsked_) {
        advertAsked_ = false;
        ++adverts_;
    }
    closeAsked_ = false;
    if (actions.Do(ActionKind::TapDrone)) ++taps_;
    return false;
}

nlohmann::json SimDrone::Summary() const {
    return {{"tapped", taps_}, {"special", specials_}, {"chests", adverts_}, {"forfeited", forfeited_}};
}

}  // namespace ok::app
