/*
 * Takes an http or https address apart and joins its scheme, host and port again. Parse works from
 * front to back: scheme, a character check over all the rest, the authority up to the first '/',
 * '?' or '#', the port, and then the path and query. The first fault ends it with a reason, and
 * the half-filled result is dropped.
 */
#include "platform/HttpUrl.h"

#include <algorithm>
#include <cctype>

namespace ok {

namespace {
// The caller may pass a null error when the reason does not matter.
std::optional<HttpUrl> Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return std::nullopt;
}

// Only s is lowered, so prefix must be given in lower case.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

bool IsHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}
}  // namespace

std::optional<HttpUrl> HttpUrl::Parse(std::string_view url, std::string* error) {
    HttpUrl u;
    if (StartsWithNoCase(url, "https://")) {
        u.https = true;
        url.remove_prefix(8);
    } else if (StartsWithNoCase(url, "http://")) {
        url.remove_prefix(7);
    } else {
        return Fail(error, "only http:// and https:// addresses are supported");
    }
    // Runs before the split so that it covers host, path and query alike; a CR or LF let through
    // could end the request line early.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return Fail(error, "the address holds a space or control character");

    std::size_t end = url.find_first_of("/?#");
    std::string_view authority = url.substr(0, end);
    std::string_view rest = end == std::string_view::npos ? std::string_view{} : url.substr(end);
    // Only the authority is searched, so an '@' in the path or query is fine.
    if (authority.find('@') != std::string_view::npos) return Fail(error, "user names and passwords in addresses are not supported");

    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return Fail(error, "unclosed IPv6 address");
        // For "[::1]:8080", close is 4, v6 is "::1" and after is ":8080".
        std::string_view v6 = authority.substr(1, close - 1);
        if (v6.empty() || !std::all_of(v6.begin(), v6.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }))
            return Fail(error, "bad IPv6 address");
        u.host = std::string(v6);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return Fail(error, "junk after the IPv6 address");
            portText = after.substr(1);
            if (portText.empty()) return Fail(error, "empty port");
        }
    } else {
        // Splits at the first colon, so "a:1:2" leaves "1:2" as the port and fails the digit test.
        std::size_t colon = authority.find(':');
        std::string_view host = authority.substr(0, colon);
        if (host.empty() || !std::all_of(host.begin(), host.end(), IsHostChar)) return Fail(error, "bad host name");
        u.host = std::string(host);
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) return Fail(error, "empty port");
        }
    }
    // Empty here means that no colon was given, since both branches refuse an empty port.
    if (!portText.empty()) {
        // Five digits at most keep stoi within int.
        if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return Fail(error, "bad port");
        int port = std::stoi(std::string(portText));
        if (port < 1 || port > 65535) return Fail(error, "port out of range");
        u.port = port;
    } else {
        u.port = u.https ? 443 : 80;
    }

    // The fragment is dropped: "?q=1#top" becomes "/?q=1", and "#top" alone becomes "/".
    rest = rest.substr(0, rest.find('#'));
    if (rest.empty()) {
        u.pathAndQuery = "/";
    } else if (rest.front() == '?') {
        u.pathAndQuery = "/" + std::string(rest);
    } else {
        u.pathAndQuery = std::string(rest);
    }
    return u;
}

std::string HttpUrl::SchemeHostPort() const {
    bool v6 = host.find(':') != std::string::npos;
    return std::string(https ? "https://" : "http://") + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace ok
