#include "platform/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/HttpUrl.h"
#include "platform/MainThreadQueue.h"

namespace ok {

namespace {
using Clock = std::chrono::steady_clock;

constexpr double kDefaultTimeout = 2.0;
constexpr double kLongestTimeout = 300.0;
// How often a request that overran its time is cut off again: one still connecting has no
// socket to shut down yet.
constexpr auto kRecheck = std::chrono::milliseconds(20);

HttpResult NetworkError(std::string text) {
    HttpResult r;
    r.networkError = true;
    r.error = std::move(text);
    return r;
}

std::string DescribeError(httplib::Error error) {
    switch (error) {
        case httplib::Error::Connection: return "Cannot connect to destination host";
        case httplib::Error::ConnectionTimeout: return "Request timeout";
        case httplib::Error::SSLConnection:
        case httplib::Error::SSLLoadingCerts:
        case httplib::Error::SSLServerVerification: return "Unable to complete SSL connection";
        case httplib::Error::Canceled: return "Request aborted";
        default: return "Network error (" + httplib::to_string(error) + ")";
    }
}

void SetTimeouts(httplib::Client& client, double seconds) {
    auto whole = static_cast<time_t>(seconds);
    auto micros = static_cast<time_t>((seconds - static_cast<double>(whole)) * 1e6);
    client.set_connection_timeout(whole, micros);
    client.set_read_timeout(whole, micros);
    client.set_write_timeout(whole, micros);
}
}  // namespace

struct HttpClient::Impl {
    struct Job {
        HttpRequestOptions options;
        HttpUrl url;
        Callback onDone;
    };
    struct Slot {
        httplib::Client* client = nullptr;
        Clock::time_point deadline;
        bool timedOut = false;
    };

    std::mutex mutex;
    std::condition_variable work;     // workers wait for jobs
    std::condition_variable watch;    // the watchdog waits for deadlines
    std::condition_variable idle;     // WaitIdle waits for the last answer
    std::deque<Job> queue;
    std::vector<Slot> slots;
    std::size_t outstanding = 0;
    bool stopping = false;
    std::vector<std::thread> workers;
    std::thread watchdog;

    void Deliver(Callback onDone, HttpResult result) {
        MainThreadQueue::Get().Post([onDone = std::move(onDone), result = std::move(result)] {
            if (onDone) onDone(result);
        });
        std::lock_guard lock(mutex);
        if (--outstanding == 0) idle.notify_all();
    }

    void WorkerLoop(std::size_t index) {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                work.wait(lock, [&] { return stopping || !queue.empty(); });
                if (stopping) return;  // the destructor answers what is left in the queue
                job = std::move(queue.front());
                queue.pop_front();
            }
            HttpResult result;
            try {
                result = Perform(job, index);
            } catch (const std::exception& e) {
                result = NetworkError(std::string("Network error (") + e.what() + ")");
            }
            Deliver(std::move(job.onDone), std::move(result));
        }
    }

    HttpResult Perform(const Job& job, std::size_t index) {
        httplib::Client client(job.url.SchemeHostPort());
        SetTimeouts(client, job.options.timeoutSeconds);
        client.set_keep_alive(false);
        client.set_follow_location(true);
        auto started = Clock::now();
        {
            std::lock_guard lock(mutex);
            if (stopping) return NetworkError("Request aborted");
            slots[index] = {&client, started + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(job.options.timeoutSeconds)),
                            false};
        }
        watch.notify_all();

        httplib::Request req;
        req.method = job.options.method;
        req.path = job.url.pathAndQuery;
        if (job.options.method == "POST") {
            req.body = job.options.body;
            req.set_header("Content-Type", job.options.contentType);
        }
        std::string body;
        bool tooLong = false;
        req.content_receiver = [&](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
            if (length > job.options.maxBodyBytes - body.size()) {
                tooLong = true;
                return false;
            }
            body.append(data, length);
            return true;
        };
        httplib::Result res = client.send(req);
        bool timedOut, aborted;
        {
            std::lock_guard lock(mutex);
            timedOut = slots[index].timedOut;
            aborted = stopping;
            slots[index] = {};
        }
        if (tooLong) return NetworkError("Response too large (more than " + std::to_string(job.options.maxBodyBytes) + " bytes)");
        if (!res) {
            if (aborted) return NetworkError("Request aborted");
            double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
            if (timedOut || elapsed >= job.options.timeoutSeconds) return NetworkError("Request timeout");
            return NetworkError(DescribeError(res.error()));
        }
        HttpResult r;
        r.status = res->status;
        r.body = std::move(body);
        for (auto& [name, value] : res->headers) r.headers.emplace(name, value);
        if (!r.Ok()) r.error = "HTTP/1.1 " + std::to_string(res->status) + (res->reason.empty() ? "" : " " + res->reason);
        return r;
    }

    void WatchdogLoop() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            auto now = Clock::now();
            auto wake = Clock::time_point::max();
            for (auto& slot : slots) {
                if (!slot.client) continue;
                if (slot.timedOut || slot.deadline <= now) {
                    slot.timedOut = true;
                    slot.client->stop();
                    wake = std::min(wake, now + kRecheck);
                } else {
                    wake = std::min(wake, slot.deadline);
                }
            }
            if (wake == Clock::time_point::max()) {
                watch.wait(lock);
            } else {
                watch.wait_until(lock, wake);
            }
        }
        // Shutting down: cut off everything still in flight until the workers have let go.
        for (;;) {
            bool any = false;
            for (auto& slot : slots) {
                if (!slot.client) continue;
                slot.client->stop();
                any = true;
            }
            if (!any) return;
            watch.wait_for(lock, kRecheck);
        }
    }
};

std::shared_ptr<IHttpClient>& HttpClient::Slot() {
    // The queue must outlive the client, whose workers post to it until they are joined.
    static MainThreadQueue& queue = MainThreadQueue::Get();
    (void)queue;
    static std::shared_ptr<IHttpClient> client;
    return client;
}

IHttpClient& HttpClient::Get() {
    auto& client = Slot();
    if (!client) client = std::make_shared<HttpClient>();
    return *client;
}

void HttpClient::Set(std::shared_ptr<IHttpClient> client) { Slot() = std::move(client); }

HttpClient::HttpClient(std::size_t workerCount) : impl_(std::make_unique<Impl>()) {
    MainThreadQueue::Get();
    workerCount = std::clamp<std::size_t>(workerCount, 1, 16);
    impl_->slots.resize(workerCount);
    for (std::size_t i = 0; i < workerCount; ++i) impl_->workers.emplace_back([this, i] { impl_->WorkerLoop(i); });
    impl_->watchdog = std::thread([this] { impl_->WatchdogLoop(); });
}

HttpClient::~HttpClient() {
    std::deque<Impl::Job> left;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        left.swap(impl_->queue);
    }
    impl_->work.notify_all();
    impl_->watch.notify_all();
    for (auto& t : impl_->workers) t.join();
    impl_->watch.notify_all();
    impl_->watchdog.join();
    for (auto& job : left) impl_->Deliver(std::move(job.onDone), NetworkError("Request aborted"));
}

void HttpClient::Send(const HttpRequestOptions& request, Callback onDone) {
    Impl::Job job{request, {}, std::move(onDone)};
    if (!(job.options.timeoutSeconds > 0) || !std::isfinite(job.options.timeoutSeconds)) job.options.timeoutSeconds = kDefaultTimeout;
    job.options.timeoutSeconds = std::min(job.options.timeoutSeconds, kLongestTimeout);

    std::string reason;
    std::optional<HttpResult> refused;
    if (job.options.method != "GET" && job.options.method != "POST") {
        refused = NetworkError("Unsupported method " + job.options.method);
    } else if (auto url = HttpUrl::Parse(job.options.url, &reason)) {
        job.url = std::move(*url);
    } else {
        refused = NetworkError("Invalid URL: " + reason);
    }

    std::unique_lock lock(impl_->mutex);
    ++impl_->outstanding;
    if (impl_->stopping && !refused) refused = NetworkError("Request aborted");
    if (refused) {
        lock.unlock();
        impl_->Deliver(std::move(job.onDone), std::move(*refused));
        return;
    }
    impl_->queue.push_back(std::move(job));
    lock.unlock();
    impl_->work.notify_one();
}

void HttpClient::WaitIdle() {
    std::unique_lock lock(impl_->mutex);
    impl_->idle.wait(lock, [&] { return impl_->outstanding == 0; });
}

}  // namespace ok
