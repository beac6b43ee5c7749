// A tap on the flying drone: it crashes, and pays when it hits the ground.
#include "battle/Battle.h"
#include "battle/actions/PlayerActions.h"
#include "battle/drone/DroneEvent.h"

namespace ok {
namespace {

class TapDrone final : public IPlayerAction {
public:
    explicit TapDrone(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs&) const override {
        const DroneEvent* drone = battle_.GetDroneEvent();
        if (!battle_.Initialized() || drone == nullptr) return Refuse(Refusal::NoBattle);
        if (drone->Falling()) return Refuse(Refusal::DroneFalling);
        if (!drone->CanTap()) return Refuse(Refusal::NoDrone);
        return kAllowed;
    }

    void Apply(const ActionArgs&) override { battle_.GetDroneEvent()->Tap(); }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeTapDrone(Battle& battle) { return std::make_unique<TapDrone>(battle); }

}  // namespace ok
