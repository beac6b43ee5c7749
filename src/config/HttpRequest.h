#pragma once
// The small request component the server-time, special-event and version checks share.
// The callback runs on the main loop, exactly once per request, whatever the network did.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "config/HttpResponse.h"
#include "platform/IHttpClient.h"

namespace ok {

class HttpRequest {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr double Timeout = 2.0;  // seconds
    // Enough for the time and the latest-version answers, which are a few dozen bytes.
    static constexpr std::size_t kSmallAnswer = 16 * 1024;

    // POST with postData as the body when it is given, else GET. A longer answer than
    // maxBodyBytes fails like any network error; left out, it is the cap of the address's path
    // on the liveops service (LiveopsEndpoints.h): 4 KiB for "/time", 1 KiB for the version file.
    void SendRequest(const std::string& url, const std::optional<std::string>& postData, Callback callback,
                     std::optional<std::size_t> maxBodyBytes = std::nullopt) const;
};

}  // namespace ok
