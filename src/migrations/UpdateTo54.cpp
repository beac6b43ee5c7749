// Version 54 took fast forward out of the battle progress into a document of its own, per world
// at first (version 69 made it one for the game).
#include "migrations/Updaters.h"

namespace ok {
namespace {

class UpdateTo54 final : public VersionStep<54> {
public:
    using VersionStep::VersionStep;

    bool Update() override {
        for (int world = 0; world < kWorldCount; ++world) {
            const std::optional<GameProgressDataV3> progress = Data().LoadGameProgress(world);
            if (!progress) continue;
            FastForwardDataV1 fastForward;
            fastForward.fastForwardMode = progress->fastForwardMode;
            fastForward.fastForwardTimer = progress->fastForwardTimer;
            Storage().Save(PersistentDataManager::ResolveWorldFileName(PerWorldFastForwardFileName, world), fastForward);
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<AppVersionUpdater> MakeUpdateTo54(PersistentDataManager& data) { return std::make_unique<UpdateTo54>(data); }

}  // namespace ok
