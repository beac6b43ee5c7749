#include "migrations/AppDataUpdateManager.h"

#include <string>

#include "migrations/Updaters.h"
#include "persistence/AppVersion.h"
#include "platform/Log.h"

namespace ok {

AppDataUpdateManager::AppDataUpdateManager() : AppDataUpdateManager(PersistentDataManager::Get()) {}

AppDataUpdateManager::AppDataUpdateManager(PersistentDataManager& data) {
    for (auto make : {&MakeUpdateTo27, &MakeUpdateTo34, &MakeUpdateTo38, &MakeUpdateTo54, &MakeUpdateTo67,
                      &MakeUpdateTo69, &MakeUpdateTo74, &MakeUpdateTo77, &MakeUpdateTo89}) {
        updaters_.push_back(make(data));
    }
}

bool AppDataUpdateManager::UpdateVersion(int oldVersion) {
    // A step newer than the running app is not this app's to take: recorded under the running
    // version, it would run again at the next update and pay the refund twice.
    const int running = AppVersion::CurrentVersion();
    for (const auto& updater : updaters_) {
        if (updater->Version() <= oldVersion || updater->Version() > running) continue;
        Log::Info("Updating app data to app version " + std::to_string(updater->Version()));
        if (!updater->Update()) return false;
        // Without the record a restart would convert this step's output again; better to stop
        // here and try again next time from the last step that was recorded.
        if (!updater->SaveProgress()) return false;
        oldVersion = updater->Version();
    }
    return true;
}

}  // namespace ok
