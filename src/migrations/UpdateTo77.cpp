// Version 77 unlocks tower kinds one by one. Every kind of a world the player has opened counts
// as unlocked; the cake and the steam blaster, which every player had, are unlocked whatever the
// worlds.
#include <array>

#include "config/GameConfigManager.h"
#include "config/records/Root.h"
#include "meta/WorldTypeStr.h"
#include "migrations/Updaters.h"
#include "platform/Log.h"

namespace ok {
namespace {

class UpdateTo77 final : public VersionStep<77> {
public:
    using VersionStep::VersionStep;

    bool Update() override {
        // The document is only checked here, not loaded: the new unlock list is built from the
        // opened worlds and the balance alone.
        if (!ValidateVersion(PersistentDataManager::TowersDataFileName, TowerTypeDataV1::Version)) return false;
        const GameConfig::Root* config = GameConfigManager::GameConfig();
        if (config == nullptr) {
            Log::Error("No balance document: the tower unlocks cannot be converted.");
            return false;
        }
        const std::array<bool, kWorldCount> unlocked = UnlockedWorlds();
        TowerTypeDataV1 towers;
        for (int kind = 0; kind < kTowerTypeCount; ++kind) {
            const auto type = static_cast<TowerType>(kind);
            // The cake and the steam blaster are appended after the loop, so skipping them here
            // keeps them from being listed twice. The deprecated kind gets no entry at all.
            if (type == TowerType::SteamBlaster || type == TowerType::FastForward_Deprecated || type == TowerType::Cake) continue;
            // world_unlock counts from 1 while the array counts from 0, so 2 reads unlocked[1]. A
            // value of 0 becomes -1, fails the range test and leaves the kind out.
            const int world = config->balance.towers.at(static_cast<std::size_t>(kind)).world_unlock - 1;
            if (world >= 0 && world < kWorldCount && unlocked[static_cast<std::size_t>(world)]) towers.towerunlocks.push_back({type, true});
        }
        towers.towerunlocks.push_back({TowerType::Cake, true});
        towers.towerunlocks.push_back({TowerType::SteamBlaster, true});
        Data().SaveTowerType(towers);
        return true;
    }

private:
    std::array<bool, kWorldCount> UnlockedWorlds() const {
        std::array<bool, kWorldCount> unlocked{};
        const std::optional<WorldDataV1> worlds = Data().LoadWorld();
        // With no world document to read, only the first world counts as opened.
        if (!worlds) {
            unlocked[0] = true;
            return unlocked;
        }
        for (const WorldDataV1::World& entry : worlds->worlds) {
            WorldType type{};
            // The saved name is in the EnumName form, so "World2" sets index 1. Entries that are
            // locked or name no known world are passed over, and type is used only after a
            // successful parse.
            if (entry.unlocked && WorldTypeStr::ParseEnumName(entry.world_type, type)) {
                unlocked[static_cast<std::size_t>(type)] = true;
            }
        }
        return unlocked;
    }
};

}  // namespace

std::unique_ptr<AppVersionUpdater> MakeUpdateTo77(PersistentDataManager& data) { return std::make_unique<UpdateTo77>(data); }

}  // namespace ok
