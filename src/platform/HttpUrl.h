#pragma once
// An http:// or https:// address taken apart for the HTTP client. Anything that could smuggle a
// second request line or a credential (spaces, control characters, user@host) is refused.
#include <optional>
#include <string>
#include <string_view>

namespace ok {

struct HttpUrl {
    bool https = false;
    std::string host;  // without brackets for an IPv6 literal
    int port = 0;
    std::string pathAndQuery = "/";

    // None, with the reason in error, for anything that is not a usable http(s) address.
    static std::optional<HttpUrl> Parse(std::string_view url, std::string* error = nullptr);
    // "https://host:port", the form the transport wants.
    std::string SchemeHostPort() const;
};

}  // namespace ok
