/*
 * Compares the recorded app version with the running one, runs the update chain when an earlier
 * one is on record, then records the running version.
 */
#include "migrations/AppDataMigration.h"

#include <string>

#include "migrations/AppDataUpdateManager.h"
#include "persistence/AppVersion.h"
#include "platform/Log.h"

namespace ok {

int AppDataMigration::Run(PersistentDataManager& data) {
    const AppVersion appVersion(data);
    // Read before anything else, because both the update chain and the final record overwrite it.
    const int last = appVersion.LastRunVersion();
    const int current = AppVersion::CurrentVersion();
    if (last == current) return last;
    if (last != 0) {
        Log::Info("App version has changed. Last run version: " + std::to_string(last) +
                  ", current version: " + std::to_string(current));
        AppDataUpdateManager updates(data);
        if (!updates.UpdateVersion(last)) Log::Error("Couldn't update app data.");
    }
    appVersion.UpdateLastRunVersion();
    return last;
}

}  // namespace ok
