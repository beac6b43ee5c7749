/*
 * Reduces version texts to their leading integer and passes the last-run record to and from the
 * persistent data manager.
 */
#include "persistence/AppVersion.h"

#include <charconv>

#include "persistence/PersistentDataManager.h"

#ifndef OK_APP_VERSION
#define OK_APP_VERSION "0.0.0"
#endif

namespace ok {

int AppVersion::ParseVersionString(std::string_view text) {
    const auto major = text.substr(0, text.find('.'));
    int value = 0;
    const auto [end, error] = std::from_chars(major.data(), major.data() + major.size(), value);
    // The whole part before the dot must be a number: "90.0.0" gives 90, while "90b.1" stops early
    // and gives 0, as does an overflow.
    if (error != std::errc() || end != major.data() + major.size() || value < 0) return 0;
    return value;
}

std::string& AppVersion::RunningText() {
    static std::string text = OK_APP_VERSION;
    return text;
}

int AppVersion::LastRunVersion() const { return data_.LoadLastRunAppVersion(); }

void AppVersion::UpdateLastRunVersion() const { data_.SaveLastRunAppVersion(CurrentVersion()); }

}  // namespace ok
