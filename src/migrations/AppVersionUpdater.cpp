/*
 * Checks a document's layout version before a step converts it, loading it as a bare Version
 * record so one check serves every layout.
 */
#include "migrations/AppVersionUpdater.h"

#include <string>

#include "persistence/records/Version.h"
#include "platform/Log.h"

namespace ok {

bool AppVersionUpdater::ValidateVersion(LocalStorage& storage, std::string_view dataFileName, int expectedVersion) {
    const std::optional<ok::Version> found = storage.Load<ok::Version>(dataFileName);
    // The empty case is tested first, so found is dereferenced only with a value.
    if (!found || found->version == expectedVersion) return true;
    Log::Error("Wrong '" + std::string(dataFileName) + "' file version. Expected " + std::to_string(expectedVersion) +
               ", found " + std::to_string(found->version));
    return false;
}

}  // namespace ok
