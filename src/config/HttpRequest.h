#pragma once
// The small request component the server-time, special-event and version checks share.
// The callback runs on the main loop, exactly once per request, whatever the network did.
#include <functional>
#include <optional>
#include <string>

#include "config/HttpResponse.h"

namespace ok {

class HttpRequest {
public:
    using Callback = std::function<void(const HttpResponse&)>;
    static constexpr double Timeout = 2.0;  // seconds

    // POST with postData as the body when it is given, else GET.
    void SendRequest(const std::string& url, const std::optional<std::string>& postData, Callback callback) const;
};

}  // namespace ok
