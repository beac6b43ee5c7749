// Version 34 remembers a claimed wave reward by the wave that announced it, instead of by its kind
// and how many of that kind came before it in the world's list.
#include <array>
#include <string>

#include "config/GameConfigManager.h"
#include "config/records/Root.h"
#include "migrations/Updaters.h"
#include "persistence/records/RewardsDataV1.h"
#include "platform/Log.h"

namespace ok {
namespace {

// Indexed by the numeric item type, so the order must follow that enumeration. The names serve
// only the log text below.
constexpr std::array<std::string_view, kItemTypeCount> kItemTypeNames{
    "Tower", "Chest", "WorldKey", "TowerSpot", "HardCurrency", "AttackButton", "SoftCurrency", "WorldRibbon", "Cupcakes", "Puzzle"};

// The wave of the (sequence + 1)-th reward of that kind in the world's list; none without one.
std::optional<int> WaveOf(const GameConfig::World& world, const RewardsDataV1::ClaimedItemData& item) {
    int seen = 0;
    for (const GameConfig::Reward& reward : world.rewards) {
        if (reward.type != item.type || reward.sub_type != item.sub_type) continue;
        // seen counts the earlier matches. With sequence 1, the first match compares 0 and moves
        // on, and the second compares 1 and returns its wave.
        if (seen++ == item.sequence) return reward.wave_unlock;
    }
    return std::nullopt;
}

class UpdateTo34 final : public VersionStep<34> {
public:
    using VersionStep::VersionStep;

    bool Update() override {
        // Every world is checked before the first one is written, so an unknown layout in the last
        // world also leaves the earlier ones unconverted.
        for (int world = 0; world < kWorldCount; ++world) {
            if (!ValidateVersion(IdOf(world), RewardsDataV1::Version)) return false;
        }
        // The old records hold no wave, only a position among rewards of one kind. The wave has to
        // come from the balance's reward lists, so without them the step fails before it writes.
        const GameConfig::Root* config = GameConfigManager::GameConfig();
        if (config == nullptr) {
            Log::Error("No balance document: the claimed wave rewards cannot be converted.");
            return false;
        }
        for (int world = 0; world < kWorldCount; ++world) {
            const std::string id = IdOf(world);
            const std::optional<RewardsDataV1> old = Storage().Load<RewardsDataV1>(id);
            // A world without a readable rewards document is skipped and gets no new one.
            if (!old) continue;
            RewardsDataV2 converted;
            for (const RewardsDataV1::ClaimedItemData& item : old->claimed_items) {
                if (const auto wave = WaveOf(config->balance.worlds.at(static_cast<std::size_t>(world)), item)) {
                    converted.claimed_items.push_back({*wave});
                } else {
                    // An item that has no counterpart in the balance is logged and left out. The
                    // other items are still converted, and the step still reports success.
                    Log::Error("Couldn't find wave number for reward item " +
                               std::string(kItemTypeNames[static_cast<std::size_t>(item.type)]) + ", " +
                               std::to_string(item.sub_type) + ", " + std::to_string(item.sequence) + ".");
                }
            }
            Data().SaveRewards(world, converted);
        }
        return true;
    }

private:
    static std::string IdOf(int world) {
        return PersistentDataManager::ResolveWorldFileName(PersistentDataManager::RewardsFileName, world);
    }
};

}  // namespace

std::unique_ptr<AppVersionUpdater> MakeUpdateTo34(PersistentDataManager& data) { return std::make_unique<UpdateTo34>(data); }

}  // namespace ok
