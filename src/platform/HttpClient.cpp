/*
 * Carries HTTP requests from Send to a callback on the main thread's queue. Send validates a
 * request, fixes its deadline and queues it; a worker takes it, performs it over an HttpConnection
 * with an HttpMessageReader, and hands the result to Deliver. A watchdog thread answers requests
 * that expire while still queued, and the destructor answers those left at shutdown. Whoever
 * removes a job from the queue under the mutex owns it and owes its one answer, which is what
 * keeps answers from being lost or doubled.
 */
#include "platform/HttpClient.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/HttpConnection.h"
#include "platform/HttpMessageReader.h"
#include "platform/HttpUrl.h"
#include "platform/Log.h"
#include "platform/MainThreadQueue.h"

namespace ok {

namespace {
using Clock = std::chrono::steady_clock;

constexpr double kDefaultTimeout = 2.0;
// The cap also keeps the sum of now and the time-out well within the clock's range.
constexpr double kLongestTimeout = 300.0;
constexpr int kMostRedirects = 5;

HttpResult NetworkError(std::string text) {
    HttpResult r;
    r.networkError = true;
    r.error = std::move(text);
    return r;
}

std::string Describe(HttpConnection::Failure failure) {
    switch (failure) {
        case HttpConnection::Failure::Connect: return "Cannot connect to destination host";
        case HttpConnection::Failure::Tls: return "Unable to complete SSL connection";
        case HttpConnection::Failure::Timeout: return "Request timeout";
        case HttpConnection::Failure::Aborted: return "Request aborted";
        default: return "Network error (connection lost)";
    }
}

std::string Describe(const HttpMessageReader& reader) {
    if (reader.error() == HttpReadError::BodyTooLarge)
        return "Response too large (more than " + std::to_string(reader.limits().bodyBytes) + " bytes)";
    return std::string("Invalid response (") + HttpReadErrorText(reader.error()) + ")";
}

std::string RequestBytes(const HttpRequestOptions& options, const HttpUrl& url) {
    const bool defaultPort = url.port == (url.https ? 443 : 80);
    // An IPv6 address needs brackets, or its colons would run into the port: host "::1" with port
    // 8080 becomes "[::1]:8080".
    const std::string host = url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host;
    std::string out = options.method + " " + url.pathAndQuery + " HTTP/1.1\r\n";
    out += "Host: " + host + (defaultPort ? "" : ":" + std::to_string(url.port)) + "\r\n";
    // Each connection carries one request, so the server is asked to close it afterwards; that
    // close can also mark the end of a body sent without a length.
    out += "Accept: */*\r\nConnection: close\r\n";
    if (options.method == "POST") {
        out += "Content-Type: " + options.contentType + "\r\n";
        out += "Content-Length: " + std::to_string(options.body.size()) + "\r\n\r\n";
        out += options.body;
    } else {
        out += "\r\n";
    }
    return out;
}

// Where a redirect leads: an absolute address, or a path on the same host.
std::optional<HttpUrl> RedirectTarget(const HttpUrl& from, std::string_view location) {
    if (location.substr(0, 7) == "http://" || location.substr(0, 8) == "https://") return HttpUrl::Parse(location);
    // Relative paths such as "next.html" and host-relative ones such as "//host/x" are not
    // followed; Perform turns them into "Invalid redirect".
    if (location.empty() || location.front() != '/' || location.substr(0, 2) == "//") return std::nullopt;
    return HttpUrl::Parse(from.SchemeHostPort() + std::string(location));
}
}  // namespace

// State shared by the client's threads. The mutex guards queue, outstanding and stopping; the
// three condition variables all wait on it.
struct HttpClient::Impl {
    struct Job {
        HttpRequestOptions options;
        HttpUrl url;
        Callback onDone;
        Clock::time_point deadline;  // from submission: time spent waiting in the queue counts
    };

    std::size_t mostQueued;
    std::mutex mutex;
    std::condition_variable work;     // workers wait for jobs
    std::condition_variable watch;    // the watchdog waits for the first queued deadline
    std::condition_variable idle;     // WaitIdle waits for the last answer
    std::deque<Job> queue;
    // Requests counted by Send whose answer is not yet posted, whether queued, in progress or
    // refused.
    std::size_t outstanding = 0;
    bool stopping = false;
    int cancelFd = -1;  // readable once shutting down: cuts every wait short
    std::vector<std::thread> workers;
    std::thread watchdog;

    explicit Impl(std::size_t queued) : mostQueued(queued), cancelFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Impl() {
        if (cancelFd >= 0) ::close(cancelFd);
    }

    // Posts the answer and settles the count. It locks the mutex itself, so a caller holding it
    // would deadlock.
    void Deliver(Callback onDone, HttpResult result) {
        MainThreadQueue::Get().Post([onDone = std::move(onDone), result = std::move(result)] {
            if (onDone) onDone(result);
        });
        // The count drops only after the post, so when WaitIdle returns every counted answer is
        // already in the main thread's queue, though its callback may not have run yet.
        std::lock_guard lock(mutex);
        if (--outstanding == 0) idle.notify_all();
    }

    void WorkerLoop() {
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
            // An exception leaving a thread function would end the process, and the request would
            // go unanswered, so it becomes an error result instead.
            try {
                result = Perform(job);
            } catch (const std::exception& e) {
                result = NetworkError(std::string("Network error (") + e.what() + ")");
            }
            Deliver(std::move(job.onDone), std::move(result));
        }
    }

    HttpResult Perform(const Job& job) {
        // A copy, because a redirect may change the method for the following hop.
        HttpRequestOptions options = job.options;
        HttpUrl url = job.url;
        for (int hop = 0;; ++hop) {
            // Each hop opens a new connection but keeps the same deadline, so redirects do not buy
            // a request more time.
            HttpConnection connection(job.deadline, cancelFd);
            if (!connection.Open(url) || !connection.Write(RequestBytes(options, url)))
                return NetworkError(Describe(connection.failure()));
            HttpMessageReader reader(HttpMessageReader::Kind::Response, Limits(options));
            char buffer[16 * 1024];
            while (reader.state() == HttpMessageReader::State::Reading) {
                const long n = connection.Read(buffer, sizeof buffer);
                if (n < 0) return NetworkError(Describe(connection.failure()));
                // The peer has closed. The reader judges whether the message is complete, and the
                // loop relies on EndOfInput to take it out of Reading.
                if (n == 0) {
                    reader.EndOfInput();
                } else {
                    reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
                }
            }
            if (reader.state() == HttpMessageReader::State::Failed) return NetworkError(Describe(reader));

            const int status = reader.status();
            const auto location = reader.Header("Location");
            // Hops 0 to 4 may redirect; a redirect answered on hop 5 is handed to the caller as it
            // is, as is one without a Location. 304 is left out because it reports an unchanged
            // resource rather than a new place.
            if (status >= 300 && status < 400 && status != 304 && location && hop < kMostRedirects) {
                auto next = RedirectTarget(url, *location);
                if (!next) return NetworkError("Invalid redirect");
                url = std::move(*next);
                // 303 asks for the new address to be fetched with GET, which also drops the body
                // in RequestBytes. Other redirects repeat the method and body.
                if (status == 303) options.method = "GET";
                continue;
            }
            HttpResult r;
            r.status = status;
            r.body = std::move(reader.body());
            for (const auto& [name, value] : reader.headers()) r.headers.emplace(name, value);
            if (!r.Ok()) r.error = "HTTP/1.1 " + std::to_string(status) + (reader.reason().empty() ? "" : " " + reader.reason());
            return r;
        }
    }

    static HttpLimits Limits(const HttpRequestOptions& options) {
        return {kLongestStatusLine, kLargestResponseHead, kMostResponseHeaders, options.maxBodyBytes};
    }

    // Queued requests whose time has run out are answered at their deadline, not when a worker
    // frees up behind a hanging server.
    void WatchdogLoop() {
        std::unique_lock lock(mutex);
        while (!stopping) {
            const auto now = Clock::now();
            auto wake = Clock::time_point::max();
            // Expired jobs are taken out under the lock, so no worker can pick them up as well,
            // and answered after it is released.
            std::vector<Job> expired;
            for (auto it = queue.begin(); it != queue.end();) {
                if (it->deadline <= now) {
                    expired.push_back(std::move(*it));
                    it = queue.erase(it);
                } else {
                    wake = std::min(wake, it->deadline);
                    ++it;
                }
            }
            if (!expired.empty()) {
                lock.unlock();
                for (Job& job : expired) Deliver(std::move(job.onDone), NetworkError("Request timeout"));
                lock.lock();
                // The queue may have changed while the lock was released, so it is scanned again
                // before a wake-up time is chosen.
                continue;
            }
            // Nothing is queued, so there is no deadline to wait for; Send or the destructor wakes
            // the thread. Early wake-ups do no harm, since each pass scans the queue afresh.
            if (wake == Clock::time_point::max()) {
                watch.wait(lock);
            } else {
                watch.wait_until(lock, wake);
            }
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
    // Created on first use, and again after Set(nullptr) has emptied the slot.
    if (!client) client = std::make_shared<HttpClient>();
    return *client;
}

void HttpClient::Set(std::shared_ptr<IHttpClient> client) { Slot() = std::move(client); }

// At least one place in the queue is kept, as a limit of 0 would refuse every request.
HttpClient::HttpClient(std::size_t workerCount, std::size_t mostQueued)
    : impl_(std::make_unique<Impl>(std::max<std::size_t>(mostQueued, 1))) {
    MainThreadQueue::Get();
    // Without a worker, queued requests could only time out.
    workerCount = std::clamp<std::size_t>(workerCount, 1, 16);
    // The threads start after impl_ is complete, because they use its members at once.
    for (std::size_t i = 0; i < workerCount; ++i) impl_->workers.emplace_back([this] { impl_->WorkerLoop(); });
    impl_->watchdog = std::thread([this] { impl_->WatchdogLoop(); });
}

// The order matters: stop and empty the queue under the lock, wake every thread, join them, and
// only then answer the leftovers. Impl is destroyed afterwards, so no thread can still be using
// its mutex or descriptor.
HttpClient::~HttpClient() {
    std::deque<Impl::Job> left;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
        left.swap(impl_->queue);
    }
    const std::uint64_t one = 1;
    // Nobody reads the descriptor back, so it stays readable and ends the socket waits of all
    // workers, not just one.
    [[maybe_unused]] auto n = ::write(impl_->cancelFd, &one, sizeof one);
    impl_->work.notify_all();
    impl_->watch.notify_all();
    for (auto& t : impl_->workers) t.join();
    impl_->watchdog.join();
    for (auto& job : left) impl_->Deliver(std::move(job.onDone), NetworkError("Request aborted"));
}

void HttpClient::Send(const HttpRequestOptions& request, Callback onDone) {
    Impl::Job job{request, {}, std::move(onDone), {}};
    // The negated test also catches NaN. Zero, negative and infinite values become 2 s, while a
    // finite 900 is cut to 300 s below.
    if (!(job.options.timeoutSeconds > 0) || !std::isfinite(job.options.timeoutSeconds)) job.options.timeoutSeconds = kDefaultTimeout;
    job.options.timeoutSeconds = std::min(job.options.timeoutSeconds, kLongestTimeout);
    job.deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(job.options.timeoutSeconds));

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
    // Refused requests are counted too, because Deliver takes one off for each answer.
    ++impl_->outstanding;
    if (impl_->stopping && !refused) refused = NetworkError("Request aborted");
    if (!refused && impl_->queue.size() >= impl_->mostQueued) {
        // Something sends far faster than the server answers: say so rather than pile up.
        Log::Error("HTTP request refused: " + std::to_string(impl_->queue.size()) + " requests already waiting (" +
                   job.url.SchemeHostPort() + job.url.pathAndQuery + ")");
        refused = NetworkError("Request queue full");
    }
    if (refused) {
        // Deliver locks the same mutex, so it has to be released first.
        lock.unlock();
        impl_->Deliver(std::move(job.onDone), std::move(*refused));
        return;
    }
    impl_->queue.push_back(std::move(job));
    lock.unlock();
    impl_->work.notify_one();
    // The new job may expire before the one the watchdog is waiting for, so it has to work out its
    // wake-up time again.
    impl_->watch.notify_all();
}

void HttpClient::WaitIdle() {
    std::unique_lock lock(impl_->mutex);
    impl_->idle.wait(lock, [&] { return impl_->outstanding == 0; });
}

}  // namespace ok
