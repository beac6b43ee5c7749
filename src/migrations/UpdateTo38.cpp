// Version 38 keeps an away start per world (the old one was the first world's), and retired the
// fast-forward tower: towers of that kind leave every saved battle.
#include <algorithm>

#include "migrations/Updaters.h"
#include "persistence/records/IdleBonusDataV1.h"

namespace ok {
namespace {

class UpdateTo38 final : public VersionStep<38> {
public:
    using VersionStep::VersionStep;

    bool Update() override {
        if (!ValidateVersion(PersistentDataManager::IdleBonusDataFileName, IdleBonusDataV1::Version)) return false;
        if (const auto old = Storage().Load<IdleBonusDataV1>(PersistentDataManager::IdleBonusDataFileName)) {
            IdleBonusDataV2 converted;
            converted.worlds.push_back({0, old->idle_start_timestamp});
            Data().SaveIdleBonusData(converted);
        }
        for (int world = 0; world < kWorldCount; ++world) {
            std::optional<GameProgressDataV3> progress = Data().LoadGameProgress(world);
            if (!progress) continue;
            std::erase_if(progress->towers, [](const GameProgressDataV3::TowerData& tower) {
                return tower.type == TowerType::FastForward_Deprecated;
            });
            Data().SaveGameProgress(world, *progress);
        }
        return true;
    }
};

}  // namespace

std::unique_ptr<AppVersionUpdater> MakeUpdateTo38(PersistentDataManager& data) { return std::make_unique<UpdateTo38>(data); }

}  // namespace ok
