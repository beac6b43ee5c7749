#include "ScriptNetwork.h"

#include <chrono>
#include <thread>
#include <utility>

#include "platform/HttpClient.h"
#include "platform/MainThreadQueue.h"

namespace ok::app {

// Workers enough for every request a start sends at once (the session's clock, the shop's four
// offers, the event, the version): with the time server hanging, a request queued behind the
// held ones would keep each frame's settling waiting until the held ones time out.
constexpr std::size_t kWorkers = 16;

ScriptNetwork::ScriptNetwork()
    : real_(std::make_shared<HttpClient>(kWorkers)), outstanding_(std::make_shared<std::atomic<std::size_t>>(0)) {}

ScriptNetwork::~ScriptNetwork() = default;

namespace {

// One request's place in the count: given back when its answer reaches the game, or when the
// answer is dropped unheard (a restart or crash empties the main loop's queue), so a request
// cut off by the end of a session does not keep every later frame waiting.
class Ticket {
public:
    explicit Ticket(std::shared_ptr<std::atomic<std::size_t>> outstanding) : outstanding_(std::move(outstanding)) {
        ++*outstanding_;
    }
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    ~Ticket() { Settle(); }
    void Settle() {
        if (std::exchange(settled_, true)) return;
        --*outstanding_;
    }

private:
    std::shared_ptr<std::atomic<std::size_t>> outstanding_;
    bool settled_ = false;
};

}  // namespace

void ScriptNetwork::Send(const HttpRequestOptions& request, Callback onDone) {
    auto ticket = std::make_shared<Ticket>(outstanding_);
    real_->Send(request, [ticket = std::move(ticket), onDone = std::move(onDone)](const HttpResult& result) {
        ticket->Settle();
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
