#pragma once
// The app-data migration: the fixed chain of updaters, run in order for a device that last ran an
// older version. Synchronous, on the main thread, before the battle loads any document.
#include <memory>
#include <vector>

#include "migrations/AppVersionUpdater.h"

namespace ok {

class AppDataUpdateManager {
public:
    // Over the documents of the data folder.
    AppDataUpdateManager();
    explicit AppDataUpdateManager(PersistentDataManager& data);

    // Runs every step newer than oldVersion and not newer than the running app, oldest first.
    // Each finished step is recorded as the last run version at once, so a start cut short
    // resumes after it. Stops at the first step that fails and returns false; a downgrade runs
    // nothing.
    bool UpdateVersion(int oldVersion);

    [[nodiscard]] const std::vector<std::unique_ptr<AppVersionUpdater>>& Updaters() const { return updaters_; }

private:
    std::vector<std::unique_ptr<AppVersionUpdater>> updaters_;
};

}  // namespace ok
