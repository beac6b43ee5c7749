#pragma once
// HTTP over a few worker threads fed by one queue. Every request ends in exactly one answer posted
// to the MainThreadQueue: a response, an HTTP error status, or a network error (refused, time-out,
// bad address, client shut down). The time-out bounds the whole request, not each read.
#include <cstddef>
#include <memory>

#include "platform/IHttpClient.h"

namespace ok {

class HttpClient final : public IHttpClient {
public:
    // The process's client: an HttpClient unless a test swapped in another.
    static IHttpClient& Get();
    static void Set(std::shared_ptr<IHttpClient> client);  // nullptr restores the default

    explicit HttpClient(std::size_t workerCount = 4);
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
