/*
 * Fetches a number as text over HTTP and keeps it with a status that goes from NotRefreshed to
 * Refreshing, then to Refreshed or Error. The answer passes through ParseVersion, and the stored
 * version changes only when that succeeds.
 */
#include "persistence/LatestAppVersionChecker.h"

#include <charconv>
#include <memory>

#include "core/SessionSlot.h"
#include "platform/AppSettings.h"
#include "platform/Log.h"

namespace ok {

LatestAppVersionChecker& LatestAppVersionChecker::Get() {
    static SessionSlot<LatestAppVersionChecker> slot;
    auto& held = *slot;
    if (!held) held = std::make_unique<LatestAppVersionChecker>();
    return *held;
}

bool LatestAppVersionChecker::ParseVersion(std::string_view text, int& out) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check turns down trailing text: for "12a" from_chars reads 12 and stops at the "a",
    // so the parse fails and out keeps its old value.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

void LatestAppVersionChecker::RefreshLatestAppVersion(std::function<void(bool refreshed)> callback) {
    if (status_ != Status::NotRefreshed) return;
    // Set before the request leaves, so a second call returns at the check above.
    status_ = Status::Refreshing;
    // The answer goes to the session's checker, if it still stands: a session that ended meanwhile
    // has a fresh one, which must not take an old answer.
    httpRequest_.SendRequest(
        AppSettings::Get().server + std::string(NewVersionUrl), std::nullopt,
        [this, alive = std::weak_ptr<int>(alive_), callback = std::move(callback)](const HttpResponse& response) {
            // Has to come first: once the checker is gone, `this` dangles and no member may be
            // touched.
            if (alive.expired()) return;
            int version = 0;
            if (response.Success && response.Data && ParseVersion(*response.Data, version)) {
                latestAppVersion_ = version;
                status_ = Status::Refreshed;
            } else {
                status_ = Status::Error;
                if (response.Success) Log::Warning("The latest app version file holds no version number.");
            }
            if (callback) callback(status_ == Status::Refreshed);
        },
        kMaxAnswerBytes);
}

}  // namespace ok
