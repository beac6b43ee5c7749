// The special drone's panel: its advert, which earns the day's drone chest whatever its result.
#include "battle/Battle.h"
#include "battle/actions/PlayerActions.h"
#include "battle/drone/DroneEvent.h"
#include "ui/UIManager.h"

namespace ok {
namespace {

class CollectDroneChest final : public IPlayerAction {
public:
    explicit CollectDroneChest(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs&) const override {
        const DroneEvent* drone = battle_.GetDroneEvent();
        // The pointer may be fetched before this test because nothing reads through it until both
        // conditions hold.
        if (!battle_.Initialized() || drone == nullptr) return Refuse(Refusal::NoBattle);
        if (!drone->SpecialPending()) return Refuse(Refusal::NoDroneChest);
        if (UIManager::Get().IsPopupAnimating()) return Refuse(Refusal::PanelMoving);
        // Asked last, so NoAdvert is reported only when a chest is pending and no popup is moving;
        // the earlier refusals name the nearer obstacle.
        if (!drone->CanCollect()) return Refuse(Refusal::NoAdvert);
        return kAllowed;
    }

    // Needs a passed Check: the drone pointer is used here without a null test.
    void Apply(const ActionArgs&) override { battle_.GetDroneEvent()->Collect(); }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeCollectDroneChest(Battle& battle) { return std::make_unique<CollectDroneChest>(battle); }

}  // namespace ok
