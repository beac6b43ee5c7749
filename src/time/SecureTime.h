#pragma once
// A clock the player cannot wind forward: the time server's answer, kept together with the
// device clock's reading at that moment, plus the device time elapsed since.
//
// Both anchors are UTC instants, so a change of zone or daylight saving never moves the secure
// time; only winding the device clock does, and that moves just the countdowns shown between
// refreshes (claims decide on GetLastSecureTime, the server's own word). Refreshes asked for
// while one is in flight share its answer; the callbacks run outside the lock, in the order they
// were given, so one may ask for another refresh. Memory only: each run starts without an anchor.
#include <functional>
#include <memory>
#include <optional>

#include "platform/ILocalTimeProvider.h"
#include "time/IServerTimeProvider.h"

namespace ok {

class SecureTime {
public:
    using Callback = std::function<void(bool refreshed)>;

    SecureTime(std::shared_ptr<ILocalTimeProvider> localTimeProvider,
               std::shared_ptr<IServerTimeProvider> serverTimeProvider);
    ~SecureTime();
    SecureTime(const SecureTime&) = delete;
    SecureTime& operator=(const SecureTime&) = delete;

    // Asks the server (unless a request is already in flight); the callback, if any, hears
    // whether a server time was had. A failure keeps the previous anchor.
    void Refresh(Callback callback = nullptr);
    // The server's time now: the anchor plus the device time since; the device clock before any anchor.
    LocalTime GetCurrentTime() const;
    // The server's time at the last successful refresh; nothing before the first.
    std::optional<LocalTime> GetLastSecureTime() const;
    bool HasServerTime() const;
    bool IsRefreshing() const;

    const ILocalTimeProvider& LocalTimeProvider() const { return *localTimeProvider_; }

private:
    struct Core;

    std::shared_ptr<IServerTimeProvider> serverTimeProvider_;
    std::shared_ptr<ILocalTimeProvider> localTimeProvider_;
    // The state the server's answer writes to; the answer holds it weakly, so a clock that is
    // gone (its scene ended) simply drops a late answer.
    std::shared_ptr<Core> core_;
};

}  // namespace ok
