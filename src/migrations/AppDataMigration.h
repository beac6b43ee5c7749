#pragma once
// The app-version check at the start of a battle: a device that last ran an older version has its
// documents converted, and the running version is recorded in every case (a first install too).
#include "persistence/PersistentDataManager.h"

namespace ok {

class AppDataMigration {
public:
    // Returns the version that ran last before this start (0 on a first install).
    static int Run(PersistentDataManager& data);
};

}  // namespace ok
