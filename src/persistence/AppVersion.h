#pragma once
// The running app's version and the version that ran last on this device ("app_version").
//
// Only the first number of a version text counts ("90.0.0" -> 90): the data migrations, the
// special events' minimum version and the update prompt all compare those integers.
#include <string>
#include <string_view>

namespace ok {

class PersistentDataManager;

class AppVersion {
public:
    // The integer before the first "."; 0 when the text is empty or does not start with one.
    [[nodiscard]] static int ParseVersionString(std::string_view text);

    // The running version's text: the build's version unless something stands in for another
    // release (the scripts' "app-version"). Kept for the life of the process, like the
    // deployment settings, so a restart runs "the next version".
    [[nodiscard]] static std::string& RunningText();
    [[nodiscard]] static int CurrentVersion() { return ParseVersionString(RunningText()); }

    explicit AppVersion(PersistentDataManager& data) : data_(data) {}

    // 0 when no version has run here before (a first install, or a device older than the record).
    [[nodiscard]] int LastRunVersion() const;
    [[nodiscard]] bool HasVersionChanged() const { return LastRunVersion() != CurrentVersion(); }
    void UpdateLastRunVersion() const;

private:
    PersistentDataManager& data_;
};

}  // namespace ok
