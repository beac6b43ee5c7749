// Travel to an open world from the map; the battle is built again there. Choosing the world
// being played only closes the map.
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "meta/WorldManager.h"

namespace ok {
namespace {

class TravelToWorld final : public IPlayerAction {
public:
    explicit TravelToWorld(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs& args) const override {
        if (!battle_.Initialized() || battle_.GetWorldManager() == nullptr) return Refuse(Refusal::NoBattle);
        if (args.value < 0 || args.value >= WorldManager::WorldCount) return Refuse(Refusal::NoSuchWorld);
        if (!battle_.GetWorldManager()->IsWorldUnlocked(args.value)) return Refuse(Refusal::WorldLocked);
        return kAllowed;
    }

    void Apply(const ActionArgs& args) override { battle_.TravelToWorld(args.value); }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeTravelToWorld(Battle& battle) { return std::make_unique<TravelToWorld>(battle); }

}  // namespace ok
