// Version 27 could not read anything older: the player starts afresh. Only the game's own
// documents go; the preferences, the deployment settings, the notification and analytics
// queues, a replacement balance file and the picture cache belong to the device, not the game.
#include <array>
#include <string_view>

#include "migrations/Updaters.h"

namespace ok {
namespace {

// Five worlds, as the developer's fresh start clears: room was kept for worlds to come.
constexpr int kWorldIdCount = 5;

constexpr std::array<std::string_view, 5> kPerWorldIds{
    PersistentDataManager::SoftCurrencyFileName, PersistentDataManager::RewardsFileName,
    PersistentDataManager::GameProgressFileName, PersistentDataManager::ProtectPanelFileName,
    PerWorldFastForwardFileName};

constexpr std::array<std::string_view, 23> kGameIds{
    PersistentDataManager::HardCurrencyFileName, PersistentDataManager::TowersDataFileName,
    PersistentDataManager::AppVersionFileName,   PersistentDataManager::CardsFileName,
    PersistentDataManager::IdleBonusDataFileName, PersistentDataManager::FastForwardFileName,
    PersistentDataManager::EventsFileName,       PersistentDataManager::EventsFileNameShop,
    "data3shopad",                               "data3shophard",
    "data3shopmediumchest",                      PersistentDataManager::WorldDataFileName,
    PersistentDataManager::SelectedWorldFileName, PersistentDataManager::AchievementsFilename,
    PersistentDataManager::ChallengesFilename,   PersistentDataManager::LoginStreakFileName,
    PersistentDataManager::StatsFileName,        PersistentDataManager::DroneFileName,
    "special_events",                            "settingsdata",
    PersistentDataManager::GameFileName,         PersistentDataManager::UiStateFileName,
    // The battle progress of the oldest layout, one document for every world.
    "game_progress_state.json"};

class UpdateTo27 final : public VersionStep<27> {
public:
    using VersionStep::VersionStep;

    bool Update() override {
        for (int world = 0; world < kWorldIdCount; ++world) {
            for (std::string_view id : kPerWorldIds) Storage().Remove(PersistentDataManager::ResolveWorldFileName(id, world));
        }
        for (std::string_view id : kGameIds) Storage().Remove(id);
        return true;
    }
};

}  // namespace

std::unique_ptr<AppVersionUpdater> MakeUpdateTo27(PersistentDataManager& data) { return std::make_unique<UpdateTo27>(data); }

}  // namespace ok
