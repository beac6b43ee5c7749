#pragma once
// HTTP over a few worker threads fed by one bounded queue. Every request ends in exactly one answer
// posted to the MainThreadQueue: a response, an HTTP error status, or a network error (refused,
// time-out, bad address, queue full, client shut down). The time-out runs from Send and bounds the
// whole request, its time in the queue included. An answer is read within fixed limits (status
// line, header bytes and count, the request's own body cap), so a hostile server costs at most
// that much memory before it is cut off.
#include <cstddef>
#include <memory>

#include "platform/IHttpClient.h"

namespace ok {

class HttpClient final : public IHttpClient {
public:
    // The process's client: an HttpClient unless a test swapped in another.
    static IHttpClient& Get();
    static void Set(std::shared_ptr<IHttpClient> client);  // nullptr restores the default

    static constexpr std::size_t kDefaultMostQueued = 64;

    // A request sent while mostQueued are already waiting is refused, with a logged error.
    explicit HttpClient(std::size_t workerCount = 4, std::size_t mostQueued = kDefaultMostQueued);
    // Cuts off what is in flight and answers what is still queued ("Request aborted"), then joins.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void Send(const HttpRequestOptions& request, Callback onDone) override;
    void WaitIdle() override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    static std::shared_ptr<IHttpClient>& Slot();
};

}  // namespace ok
