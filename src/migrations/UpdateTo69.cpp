// Version 69 made fast forward one counter for the game: the worlds' counters are added up and
// the mode starts off.
#include <algorithm>

#include "migrations/Updaters.h"

namespace ok {
namespace {

class UpdateTo69 final : public VersionStep<69> {
public:
    using VersionStep::VersionStep;

    bool Update() override {
        if (!ValidateVersion(PersistentDataManager::FastForwardFileName, FastForwardDataV1::Version)) return false;
        double total = 0.0;
        for (int world = 0; world < kWorldCount; ++world) {
            const auto id = PersistentDataManager::ResolveWorldFileName(PerWorldFastForwardFileName, world);
            if (const auto perWorld = Storage().Load<FastForwardDataV1>(id)) total += perWorld->fastForwardTimer;
        }
        // Damaged counters near the float limit must not add up to one the document cannot hold.
        constexpr double limit = SavedLimits::MaxCount;
        Data().SaveFastForward(static_cast<float>(std::clamp(total, -limit, limit)), false);
        return true;
    }
};

}  // namespace

std::unique_ptr<AppVersionUpdater> MakeUpdateTo69(PersistentDataManager& data) { return std::make_unique<UpdateTo69>(data); }

}  // namespace ok
