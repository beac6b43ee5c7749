#pragma once
// The scenario's network: the process's HTTP client, counted, so that the runner can let each
// request settle before the next frame. A scenario's frames run far faster than the machine's
// clock; without this, whether an answer from the loopback service arrives in frame 3 or frame
// 300 would depend on how busy the machine is. Settled, a request sent in one frame is answered
// in the next, unless the service holds it hanging (then the client's own time-out ends it, in
// the machine's time, as for a player).
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/IHttpClient.h"

namespace ok::app {

class ScriptNetwork final : public IHttpClient {
public:
    // Over a client of its own; whoever holds it installs it (HttpClient::Set).
    ScriptNetwork();
    ~ScriptNetwork() override;

    void Send(const HttpRequestOptions& request, Callback onDone) override;
    void WaitIdle() override;

    // Waits (at most `limit`) until every request not held hanging has its answer waiting for
    // the main loop. `hanging` tells how many the service holds.
    void Settle(const std::function<std::size_t()>& hanging, std::chrono::milliseconds limit);

private:
    std::shared_ptr<IHttpClient> real_;
    // Sent, their answers not yet handed to the game (shared with the answers in flight).
    std::shared_ptr<std::atomic<std::size_t>> outstanding_;
};

}  // namespace ok::app
