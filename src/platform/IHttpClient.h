#pragma once
// Asynchronous HTTP. Requests run on a worker; the callback is posted to the MainThreadQueue and
// so runs on the main loop, exactly once per request, whatever happens (time-out, refused, 404).
#include <cstddef>
#include <functional>
#include <map>
#include <string>

namespace ok {

struct HttpRequestOptions {
    std::string url;                      // http://host:port/path or https://...
    std::string method = "GET";           // "GET" or "POST"
    std::string body;                     // POST body
    std::string contentType = "application/json";
    double timeoutSeconds = 2.0;
    // A longer answer is cut off and reported as a network error, so a broken or hostile
    // server cannot make the game hold an unbounded body in memory.
    std::size_t maxBodyBytes = 32u << 20;
};

// Whatever the request, an answer's head is refused past these.
constexpr std::size_t kLongestStatusLine = 8 * 1024;
constexpr std::size_t kLargestResponseHead = 64 * 1024;
constexpr std::size_t kMostResponseHeaders = 100;

struct HttpResult {
    bool networkError = false;  // no answer at all (refused, time-out, bad address)
    int status = 0;             // HTTP status when an answer came
    std::string error;          // error text for a network error or an HTTP error status
    std::string body;
    std::map<std::string, std::string> headers;
    bool Ok() const { return !networkError && status >= 200 && status < 300; }
};

class IHttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;
    virtual ~IHttpClient() = default;
    virtual void Send(const HttpRequestOptions& request, Callback onDone) = 0;
    // Blocks until every request sent so far has posted its answer (tests and shutdown).
    virtual void WaitIdle() = 0;
};

}  // namespace ok

// The process's client (HttpClient::Get) lives beside the interface so one include reaches both.
#include "platform/HttpClient.h"
