/*
 * Turns events into JSON objects and appends each as one line to a file in the data folder. The
 * public event methods only build the object; Write then stamps the time, serialises it and
 * appends it under the mutex, which also guards the session and failure flags. Events are written
 * whether or not Initialize has run, because Write doesn't look at that flag.
 */
#include "platform/Analytics.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/DataFolder.h"
#include "platform/LocalClock.h"
#include "platform/Log.h"

namespace ok {

namespace {
constexpr const char* kFileName = "analytics.jsonl";

// One write() of a whole line on an O_APPEND file: a crash can at worst cut the last line short,
// never mix two events.
bool AppendLine(const std::string& line, std::string& error) {
    auto path = DataFolder::Path() / kFileName;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const char* p = line.data();
    std::size_t left = line.size();
    bool ok = true;
    // write() may take fewer bytes than asked, so p and left move on by what it took; after EINTR
    // the same bytes are tried again.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // A close error is reported only when the writes succeeded, so it can't replace the text of an
    // earlier write error.
    if (::close(fd) != 0 && ok) {
        error = std::strerror(errno);
        ok = false;
    }
    return ok;
}
}  // namespace

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "Undefined";
}

std::unique_ptr<Analytics>& Analytics::Instance() {
    static std::unique_ptr<Analytics> instance;
    return instance;
}

Analytics& Analytics::Get() {
    auto& instance = Instance();
    if (!instance) instance.reset(new Analytics());
    return *instance;
}

void Analytics::Reset() { Instance().reset(); }

void Analytics::Initialize() {
    {
        // The lock ends before Write, which takes the same non-recursive mutex and would otherwise
        // deadlock. Setting the flag under it lets just one of several concurrent callers write
        // the session line.
        std::lock_guard lock(mutex_);
        if (initialized_) return;
        initialized_ = true;
    }
    Write({{"type", "session_start"}});
}

bool Analytics::IsInitialized() const {
    std::lock_guard lock(mutex_);
    return initialized_;
}

void Analytics::NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                    std::string_view progression02, std::string_view progression03) {
    nlohmann::json levels = nlohmann::json::array({progression01});
    // Empty levels are left out, not written as blanks: "World_0" alone gives a one-entry array.
    if (!progression02.empty()) levels.push_back(progression02);
    if (!progression03.empty()) levels.push_back(progression03);
    Write({{"type", "progression"}, {"status", ProgressionStatusName(status)}, {"progression", std::move(levels)}});
}

void Analytics::NewDesignEvent(std::string_view eventId, std::optional<double> value) {
    nlohmann::json event{{"type", "design"}, {"event_id", eventId}};
    if (value) event["value"] = *value;
    Write(std::move(event));
}

void Analytics::NewCustomEvent(std::string_view eventName, const nlohmann::json& parameters) {
    Write({{"type", "custom"}, {"name", eventName}, {"parameters", parameters.is_null() ? nlohmann::json::object() : parameters}});
}

void Analytics::NewLevelCompleteEvent(int level, const nlohmann::json& parameters) {
    Write({{"type", "level_complete"}, {"level", level},
           {"parameters", parameters.is_null() ? nlohmann::json::object() : parameters}});
}

void Analytics::Write(nlohmann::json event) {
    try {
        LocalTime now = LocalClock::Now();
        event["time"] = now.UtcSeconds();
        // Indent -1 keeps the event on one line, with newlines inside strings escaped. The replace
        // handler substitutes invalid UTF-8, where the default handler would throw and lose the
        // event.
        std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        line += '\n';
        std::lock_guard lock(mutex_);
        std::string error;
        if (!AppendLine(line, error)) {
            // One line per run is enough to notice; the game plays on either way.
            if (!reportedFailure_) Log::Error("Couldn't write analytics.jsonl: " + error);
            reportedFailure_ = true;
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Couldn't record an analytics event: ") + e.what());
    }
}

}  // namespace ok
