#pragma once
// What the liveops service answers to one complete request, apart from any socket: the paths of
// LiveopsServer.h, a 405 for a known path asked with another method, a 404 for everything else.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "LiveopsFolder.h"
#include "platform/HttpMessageReader.h"

namespace ok {

struct LiveopsRequest {
    std::string method;
    std::string target;  // as sent: path and query, still percent-encoded
    std::string contentType;
    std::string body;
};

struct LiveopsAnswer {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // besides type, length and connection
    std::string path;  // the decoded path, for the log
};

class LiveopsRoutes {
public:
    // The largest request body any path takes: a balance-file id is a few dozen bytes.
    static constexpr std::size_t kLargestRequestBody = 64 * 1024;
    // What one request may hold: line, headers (bytes and count), body.
    static constexpr HttpLimits kRequestLimits{8 * 1024, 16 * 1024, 64, kLargestRequestBody};

    LiveopsRoutes(const LiveopsFolder& folder, std::function<std::int64_t()> now);

    LiveopsAnswer Answer(const LiveopsRequest& request) const;

    // A refusal in the service's own words ("Not found.", "Request refused.").
    static LiveopsAnswer Refusal(int status);
    // Percent-decoding; plusAsSpace for form fields and query values.
    static std::string Decode(std::string_view text, bool plusAsSpace);
    // The value of field name in an "a=1&b=2" list, decoded.
    static std::optional<std::string> FormField(std::string_view form, std::string_view name);

private:
    LiveopsAnswer Time() const;
    LiveopsAnswer ConfigList() const;
    LiveopsAnswer ConfigFile(const LiveopsRequest& request, std::string_view query) const;
    LiveopsAnswer OkpFile(const std::string& name) const;

    const LiveopsFolder& folder_;
    std::function<std::int64_t()> now_;
};

}  // namespace ok
