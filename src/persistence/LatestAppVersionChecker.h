#pragma once
// The newest published app version, read once per game session from the server's plain-text
// file (one integer). A failure is final for the session: the update prompt simply never shows.
// Kept by the session, so a scene reload (travel, prestige, a skip) never asks again.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "config/HttpRequest.h"

namespace ok {

class LatestAppVersionChecker {
public:
    enum class Status { NotRefreshed = 0, Refreshing = 1, Refreshed = 2, Error = 3 };
    static constexpr std::string_view NewVersionUrl = "/okp/version_android.txt";
    // The file is one number; anything longer is not the file.
    static constexpr std::size_t kMaxAnswerBytes = 1024;

    // The session's checker.
    static LatestAppVersionChecker& Get();

    explicit LatestAppVersionChecker(HttpRequest httpRequest = {}) : httpRequest_(httpRequest) {}

    // Once per session: later calls, also after an error, do nothing (and call back nothing).
    void RefreshLatestAppVersion(std::function<void(bool refreshed)> callback = nullptr);

    [[nodiscard]] Status AppVersionStatus() const { return status_; }
    [[nodiscard]] int LatestAppVersion() const { return latestAppVersion_; }
    // Whether a newer version than `running` is known.
    [[nodiscard]] bool IsNewerThan(int running) const { return status_ == Status::Refreshed && running < latestAppVersion_; }

    // The file's text as a version: surrounding white space allowed, then a 32-bit integer.
    [[nodiscard]] static bool ParseVersion(std::string_view text, int& out);

private:
    HttpRequest httpRequest_;
    Status status_ = Status::NotRefreshed;
    int latestAppVersion_ = 0;
    // Dies with the checker, so an answer arriving after it was dropped is ignored.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ok
