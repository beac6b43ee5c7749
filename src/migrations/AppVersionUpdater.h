#pragma once
// One step of the app-data migration: the app version that changed a layout, and the conversion
// of the documents an older version left behind. A step that finds a document of a layout it does
// not know changes nothing and reports failure.
#include <string_view>

#include "persistence/LocalStorage.h"
#include "persistence/PersistentDataManager.h"

namespace ok {

class AppVersionUpdater {
public:
    explicit AppVersionUpdater(PersistentDataManager& data) : data_(data) {}
    virtual ~AppVersionUpdater() = default;
    AppVersionUpdater(const AppVersionUpdater&) = delete;
    AppVersionUpdater& operator=(const AppVersionUpdater&) = delete;

    [[nodiscard]] virtual int Version() const = 0;
    virtual bool Update() = 0;

    // A missing (or unreadable) document passes, as does one of the expected version; any other
    // version is logged and fails.
    static bool ValidateVersion(LocalStorage& storage, std::string_view dataFileName, int expectedVersion);

    // Records on the device that the data is converted up to this step, so that a start cut
    // short later goes on after it instead of converting twice. False when it could not be saved.
    bool SaveProgress() const { return data_.SaveLastRunAppVersion(Version()); }

protected:
    PersistentDataManager& Data() const { return data_; }
    LocalStorage& Storage() const { return data_.Storage(); }
    bool ValidateVersion(std::string_view dataFileName, int expectedVersion) const {
        return ValidateVersion(Storage(), dataFileName, expectedVersion);
    }

private:
    PersistentDataManager& data_;
};

// The step that app version V brought.
template <int V>
class VersionStep : public AppVersionUpdater {
public:
    using AppVersionUpdater::AppVersionUpdater;
    [[nodiscard]] int Version() const final { return V; }
};

}  // namespace ok
