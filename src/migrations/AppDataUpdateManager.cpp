#include "migrations/AppDataUpdateManager.h"

#include <string>

#include "migrations/Updaters.h"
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
    for (const auto& updater : updaters_) {
        if (updater->Version() <= oldVersion) continue;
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
