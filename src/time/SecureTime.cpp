/*
 * Derives the current time from a pair of readings: the server's time and the device clock's when
 * that answer came. Refresh starts a request whose answer writes the pair, and the getters read it
 * under the same mutex. The pair, the in-flight flag and the waiting callbacks live in Core, apart
 * from the object, so that an answer can outlast it.
 */
#include "time/SecureTime.h"

#include <mutex>
#include <utility>
#include <vector>

namespace ok {

struct SecureTime::Core {
    mutable std::mutex lockObject;
    std::optional<LocalTime> refreshServerTime;
    std::optional<LocalTime> refreshLocalTime;
    bool isRefreshing = false;
    std::vector<Callback> callbacks;
};

SecureTime::SecureTime(std::shared_ptr<ILocalTimeProvider> localTimeProvider,
                       std::shared_ptr<IServerTimeProvider> serverTimeProvider)
    : serverTimeProvider_(std::move(serverTimeProvider)),
      localTimeProvider_(std::move(localTimeProvider)),
      core_(std::make_shared<Core>()) {}

SecureTime::~SecureTime() = default;

void SecureTime::Refresh(Callback callback) {
    {
        std::lock_guard lock(core_->lockObject);
        if (callback) core_->callbacks.push_back(std::move(callback));
        if (core_->isRefreshing) return;
        // Set under the lock before the request goes out, so that a second Refresh only queues its
        // callback.
        core_->isRefreshing = true;
    }
    std::weak_ptr<Core> weak = core_;
    std::weak_ptr<ILocalTimeProvider> local = localTimeProvider_;
    serverTimeProvider_->GetTime([weak, local](const std::optional<LocalTime>& serverTime) {
        const std::shared_ptr<Core> core = weak.lock();
        const std::shared_ptr<ILocalTimeProvider> clock = local.lock();
        if (!core || !clock) return;
        std::vector<Callback> waiting;
        {
            std::lock_guard lock(core->lockObject);
            if (serverTime) {
                core->refreshServerTime = serverTime;
                // Both readings change together, since the time elapsed means something only
                // between a matching pair.
                core->refreshLocalTime = clock->GetTime();
            }
            core->isRefreshing = false;
            // The flag is cleared and the queue emptied before the callbacks run, so a Refresh
            // made from one of them starts a new request.
            waiting.swap(core->callbacks);
        }
        const bool refreshed = serverTime.has_value();
        for (const Callback& waiter : waiting) waiter(refreshed);
    });
}

LocalTime SecureTime::GetCurrentTime() const {
    const LocalTime now = localTimeProvider_->GetTime();
    std::lock_guard lock(core_->lockObject);
    if (!core_->refreshServerTime || !core_->refreshLocalTime) return now;
    // With a server reading of 1000 s taken when the device showed 900 s, a device reading of 960
    // s gives 1000 + (960 - 900) = 1060 s. The offset is filled in next, for this computed
    // instant.
    LocalTime current{
        core_->refreshServerTime->utcMicroseconds + (now.utcMicroseconds - core_->refreshLocalTime->utcMicroseconds), 0};
    current.utcOffsetSeconds = localTimeProvider_->UtcOffsetAt(current.UtcSeconds());
    return current;
}

std::optional<LocalTime> SecureTime::GetLastSecureTime() const {
    std::lock_guard lock(core_->lockObject);
    if (!core_->refreshServerTime) return std::nullopt;
    // Shown in the zone in force now, though it is the same instant it always was.
    LocalTime last = *core_->refreshServerTime;
    last.utcOffsetSeconds = localTimeProvider_->UtcOffsetAt(last.UtcSeconds());
    return last;
}

bool SecureTime::HasServerTime() const {
    std::lock_guard lock(core_->lockObject);
    return core_->refreshServerTime.has_value();
}

bool SecureTime::IsRefreshing() const {
    std::lock_guard lock(core_->lockObject);
    return core_->isRefreshing;
}

}  // namespace ok
