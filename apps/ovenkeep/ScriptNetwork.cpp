#include "ScriptNetwork.h"

#include <chrono>
#include <thread>

#include "platform/HttpClient.h"
#include "platform/MainThreadQueue.h"

namespace ok::app {

ScriptNetwork::ScriptNetwork()
    : real_(std::make_shared<HttpClient>()), outstanding_(std::make_shared<std::atomic<std::size_t>>(0)) {}

ScriptNetwork::~ScriptNetwork() = default;

void ScriptNetwork::Send(const HttpRequestOptions& request, Callback onDone) {
    ++*outstanding_;
    real_->Send(request, [outstanding = outstanding_, onDone = std::move(onDone)](const HttpResult& result) {
        --*outstanding;
        if (onDone) onDone(result);
    });
}

void ScriptNetwork::WaitIdle() { real_->WaitIdle(); }

void ScriptNetwork::Settle(const std::function<std::size_t()>& hanging, std::chrono::milliseconds limit) {
    // Only the HTTP client posts to the main loop's queue between frames, so what waits there
    // is answers.
    const auto until = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const std::size_t waiting = MainThreadQueue::Get().PendingCount();
        const std::size_t held = hanging();
        const std::size_t open = outstanding_->load();
        if (open <= waiting + held || std::chrono::steady_clock::now() >= until) return;
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

}  // namespace ok::app
