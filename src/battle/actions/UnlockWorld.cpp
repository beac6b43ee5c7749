// Spend a world key on a locked world from the map.
#include "battle/actions/PlayerActions.h"
#include "battle/Battle.h"
#include "meta/WorldManager.h"

namespace ok {
namespace {

class UnlockWorld final : public IPlayerAction {
public:
    explicit UnlockWorld(Battle& battle) : battle_(battle) {}

    ActionCheck Check(const ActionArgs& args) const override {
        const WorldManager* worlds = battle_.Initialized() ? battle_.GetWorldManager() : nullptr;
        if (worlds == nullptr) return Refuse(Refusal::NoBattle);
        // The range is tested before the manager is asked about the world, so the calls below only
        // see 0 to WorldCount - 1.
        if (args.value < 0 || args.value >= WorldManager::WorldCount) return Refuse(Refusal::NoSuchWorld);
        // An open world is refused before the keys are counted, so the player learns that no key
        // is needed even when holding none.
        if (worlds->IsWorldUnlocked(args.value)) return Refuse(Refusal::WorldOpen);
        if (worlds->GetAvailableKeys() <= 0) return Refuse(Refusal::NoWorldKey);
        return kAllowed;
    }

    // Dereferences the manager untested, so it must follow a Check that allowed the same args.
    void Apply(const ActionArgs& args) override { battle_.GetWorldManager()->UnlockWorldWithKey(args.value); }

private:
    Battle& battle_;
};

}  // namespace

std::unique_ptr<IPlayerAction> MakeUnlockWorld(Battle& battle) { return std::make_unique<UnlockWorld>(battle); }

}  // namespace ok
