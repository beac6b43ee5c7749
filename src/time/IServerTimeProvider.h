#pragma once
// Where a secure clock gets the server's word on the time.
#include <functional>
#include <optional>

#include "platform/ILocalTimeProvider.h"

namespace ok {

class IServerTimeProvider {
public:
    // The server's time, or nothing when it could not be had. Called exactly once per request,
    // on the main loop.
    using Callback = std::function<void(const std::optional<LocalTime>&)>;
    virtual ~IServerTimeProvider() = default;
    // Without a callback nothing is sent.
    virtual void GetTime(Callback callback) = 0;
};

}  // namespace ok
