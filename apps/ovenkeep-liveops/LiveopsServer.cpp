/*
 * Serves HTTP with one epoll loop thread for the sockets and a set of workers for the answers. A
 * request goes from Read through Take and Dispatch into jobs; a worker puts the finished bytes
 * into done and wakes the loop, which finds the connection again by its id and writes. The
 * connection table and the answer budget have no lock, because the loop thread alone uses them
 * while it runs. Stop joins the threads before it closes the descriptors they use.
 */
#include "LiveopsServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "LiveopsControlRoute.h"
#include "LiveopsFolder.h"
#include "LiveopsRoutes.h"
#include "platform/HttpMessageReader.h"
#include "platform/Log.h"

namespace ok {

namespace {
using Clock = std::chrono::steady_clock;

constexpr std::size_t kLongestLoggedPath = 160;
constexpr auto kWriteDeadline = std::chrono::seconds(10);
// Also the longest the loop sleeps, so a deadline is noticed about a tenth of a second late at
// worst while the loop is not busy.
constexpr auto kSweepEvery = std::chrono::milliseconds(100);
constexpr std::size_t kMostConnections = 512;
constexpr std::size_t kMostConnectionsPerAddress = 256;
// Answers not yet taken by their clients; past this, complete requests wait before being handled.
constexpr std::size_t kAnswerBudget = 64u << 20;
constexpr std::size_t kWorkers = 8;
constexpr auto kDrainTime = std::chrono::seconds(1);
constexpr std::size_t kLongestDrain = 256 * 1024;
constexpr std::size_t kReadChunk = 16 * 1024;

// Request paths come from anyone who can reach the port: keep them to one printable line.
std::string Printable(std::string_view text) {
    // Keeps the field visible in the log line when a refused request never got as far as a method
    // or a path.
    if (text.empty()) return "-";
    std::string out;
    for (char c : text.substr(0, kLongestLoggedPath)) {
        auto u = static_cast<unsigned char>(c);
        // Line breaks are control characters, so a decoded "%0A" cannot start a log line of its
        // own. Bytes from 0x80 up are kept.
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > kLongestLoggedPath) out += "...";
    return out;
}

// A bound, listening, non-blocking socket on host:port, or -1.
int Listen(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // An empty host passes a null pointer, which together with AI_PASSIVE means every local
    // address.
    if (getaddrinfo(host.empty() ? nullptr : host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        // SO_REUSEADDR so a quick restart still binds, but not SO_REUSEPORT, which would let a
        // second server share a port that is already taken.
        int yes = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // An address that cannot be bound is skipped and the next one tried, so a host name with
        // several addresses needs just one that works.
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 1024) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

// A rule may set any status from 100 to 599; those without a phrase here go out as "Error", and
// clients go by the number.
const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 413: return "Payload Too Large";
        case 414: return "URI Too Long";
        case 431: return "Request Header Fields Too Large";
        case 501: return "Not Implemented";
        case 503: return "Service Unavailable";
        default: return "Error";
    }
}

int StatusFor(HttpReadError error) {
    switch (error) {
        case HttpReadError::StartLineTooLong: return 414;
        case HttpReadError::HeadersTooLarge:
        case HttpReadError::TooManyHeaders: return 431;
        case HttpReadError::BodyTooLarge: return 413;
        case HttpReadError::UnsupportedTransferEncoding: return 501;
        default: return 400;
    }
}

// For HEAD the length still describes the body a GET would have had, but the body itself is left
// out.
std::string Serialize(const LiveopsAnswer& a, bool head, bool keepAlive) {
    std::string out = "HTTP/1.1 " + std::to_string(a.status) + " " + Reason(a.status) + "\r\n";
    out += "Content-Type: " + a.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
    out += keepAlive ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    for (const auto& [name, value] : a.headers) out += name + ": " + value + "\r\n";
    out += "\r\n";
    if (!head) out += a.body;
    return out;
}

// An IPv4 client on an IPv6 socket comes out as ::ffff:a.b.c.d, a form that IsLoopbackPeer knows.
// The text is also the key of the per-address limit.
std::string PeerAddress(const sockaddr_storage& addr) {
    char text[INET6_ADDRSTRLEN] = "?";
    if (addr.ss_family == AF_INET) {
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(addr).sin_addr, text, sizeof text);
    } else if (addr.ss_family == AF_INET6) {
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(addr).sin6_addr, text, sizeof text);
    }
    return text;
}
}  // namespace

// One event loop owns every socket, so a client that sends or reads one byte a second costs a
// buffer and a file descriptor, never a thread; each request must arrive whole within the request
// deadline. Complete requests go to a few workers that only read files and build answers.
struct LiveopsServer::Impl {
    // A connection moves from reading to handling, then to writing, and then back to reading or on
    // to draining. While an answer is being written, handling is still set and out is not empty;
    // Sweep uses this to tell a slow client from a busy worker.
    struct Connection {
        int fd = -1;
        std::string peer;
        HttpMessageReader reader{HttpMessageReader::Kind::Request, LiveopsRoutes::kRequestLimits};
        std::string pending;  // bytes read past the current request (pipelined)
        std::string out;
        std::size_t sent = 0;
        // Means the end of the request, write or drain time, depending on the state. It does not
        // count while a worker has the request.
        Clock::time_point deadline;
        bool handling = false;  // with a worker or waiting for one: not read meanwhile
        bool closeAfter = false;
        bool continueSent = false;
        std::size_t drained = 0;  // after a refusal: what is still read and dropped before closing
        bool draining = false;
        bool hanging = false;  // held unanswered by a hang rule
    };
    // Carries the id and copies of what a worker needs, not a reference to the connection, which
    // the loop may close in the meantime.
    struct Job {
        std::uint64_t id;
        std::string peer;
        LiveopsRequest request;
        bool keepAlive;
    };
    struct Done {
        std::uint64_t id;
        std::string bytes;
        bool keepAlive;
        bool reset = false;  // close at once with a reset instead of answering
        bool hang = false;   // never answered: held until its client goes
    };

    // Declaration order matters: the constructor reads options.root to build folder, and routes
    // keeps a reference to folder.
    LiveopsOptions options;
    LiveopsControl control;
    LiveopsFolder folder;
    LiveopsRoutes routes;
    // Holds the port really bound, so a reopened listener gets the same one even when port 0 was
    // asked for.
    std::atomic<int> port{0};
    std::atomic<bool> running{false};
    std::atomic<std::uint64_t> requests{0};
    std::atomic<std::size_t> hanging{0};
    int listenFd = -1;
    int epollFd = -1;
    int wakeFd = -1;
    int spareFd = -1;  // given up for a moment when the process runs out of descriptors
    std::thread loop;
    std::vector<std::thread> workers;

    // Loop thread only.
    std::map<std::uint64_t, Connection> connections;
    std::map<std::string, std::size_t> perAddress;
    std::deque<Job> deferred;
    // Sum of the sizes of all out buffers. StartWrite adds to it; a finished Write or a Close
    // takes the same amount off.
    std::size_t answerBytes = 0;
    // Starts at 1 because 0 marks the listening socket in epoll events. Ids are not reused, so an
    // event or answer for a closed connection finds nothing, even when its descriptor number has
    // been given out again.
    std::uint64_t nextId = 1;

    // Guards the members from here down to listening, which callers, workers and the loop share.
    std::mutex mutex;
    std::condition_variable work;
    std::deque<Job> jobs;
    std::vector<Done> done;
    bool stopping = false;
    std::chrono::milliseconds delay{0};
    bool wantListening = true;  // SetRefusing's wish, applied by the loop
    bool listening = true;
    std::condition_variable listeningChanged;

    explicit Impl(LiveopsOptions o)
        : options(std::move(o)), folder(options.root), routes(folder, [this] { return control.Now(); }) {}

    // The eventfd adds up its writes, so several wakes before the loop gets to run become one
    // readable event.
    void Wake() {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto n = ::write(wakeFd, &one, sizeof one);
    }

    void Record(const std::string& peer, std::string_view method, std::string_view path, const LiveopsAnswer& a) {
        ++requests;
        Log::Info("liveops: " + peer + " " + Printable(method) + " " + Printable(path) + " " + std::to_string(a.status) +
                  " " + std::to_string(a.body.size()) + " bytes");
    }

    // Takes one job at a time, builds its answer outside the lock and hands it back through done.
    // It never touches a connection or its socket.
    void WorkerLoop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                work.wait(lock, [&] { return stopping || !jobs.empty(); });
                if (stopping) return;
                job = std::move(jobs.front());
                jobs.pop_front();
                // A test's stalled server: the answer waits, Stop() does not.
                if (delay.count() > 0 && work.wait_for(lock, delay, [&] { return stopping; })) return;
            }
            const std::string& target = job.request.target;
            // Decoded just as LiveopsRoutes::Answer does it, so counts and rules go by the same
            // path that the routes see.
            const std::string path = LiveopsRoutes::Decode(std::string_view(target).substr(0, target.find('?')), false);
            LiveopsAnswer answer;
            Done d{job.id, {}, job.keepAlive};
            // Handled before the counting and the rules, so a loopback client's control requests
            // neither show up in the path counts nor get caught by a rule. For other peers the
            // path is an ordinary unknown one.
            if (options.control && path == kControlPath && LiveopsControl::IsLoopbackPeer(job.peer)) {
                answer = ControlAnswer(control, job.request);
            } else {
                // Counted before the rule is looked up, so hung and reset requests appear in the
                // counts as well.
                control.Count(path);
                const std::optional<LiveopsRule> rule = control.RuleFor(path);
                if (rule && rule->kind == LiveopsRule::Kind::Hang) {
                    // Never answered: the connection waits until its client gives up or we stop.
                    Log::Info("liveops: " + job.peer + " " + Printable(job.request.method) + " " + Printable(path) + " left hanging");
                    // This branch skips Record, so it adds to the total itself.
                    ++requests;
                    d.hang = true;
                    {
                        std::lock_guard lock(mutex);
                        done.push_back(std::move(d));
                    }
                    Wake();
                    continue;
                }
                if (rule && rule->kind == LiveopsRule::Kind::Reset) {
                    // Zero is not an HTTP status; in the log it marks a request that got no
                    // answer.
                    answer.status = 0;
                    d.reset = true;
                } else if (rule) {
                    answer.status = rule->status;
                    answer.body = rule->body;
                    // A rule carries no content type, so a body that begins like a JSON object or
                    // array is labelled as JSON and others keep the plain-text default.
                    if (!answer.body.empty() && (answer.body[0] == '{' || answer.body[0] == '[')) answer.contentType = "application/json";
                } else {
                    answer = routes.Answer(job.request);
                }
                answer.path = path;
            }
            // Logged before the answer is written, so a client that has its answer can count on the line.
            Record(job.peer, job.request.method, answer.path, answer);
            // A reset sends nothing, so there are no bytes to prepare.
            if (!d.reset) d.bytes = Serialize(answer, job.request.method == "HEAD", job.keepAlive);
            {
                std::lock_guard lock(mutex);
                done.push_back(std::move(d));
            }
            Wake();
        }
    }

    // --- loop thread ---

    void Watch(int fd, std::uint32_t events, std::uint64_t id, int op) {
        // The id travels in the event instead of a pointer. Epoll reports errors and hang-ups even
        // with an events mask of 0.
        epoll_event ev{};
        ev.events = events;
        ev.data.u64 = id;
        epoll_ctl(epollFd, op, fd, &ev);
    }

    // Does nothing for an unknown id. It erases the map entry, so a Connection reference held by
    // the caller is dead afterwards.
    void Close(std::uint64_t id) {
        auto it = connections.find(id);
        if (it == connections.end()) return;
        answerBytes -= it->second.out.size();
        if (it->second.hanging) --hanging;
        ::close(it->second.fd);
        if (--perAddress[it->second.peer] == 0) perAddress.erase(it->second.peer);
        connections.erase(it);
    }

    // Answers straight from the loop (refusals) and closes after.
    void Refuse(std::uint64_t id, Connection& c, int status) {
        LiveopsAnswer a = LiveopsRoutes::Refusal(status);
        Record(c.peer, c.reader.method(), LiveopsRoutes::Decode(c.reader.target().substr(0, c.reader.target().find('?')), false), a);
        c.handling = true;
        StartWrite(id, c, Serialize(a, false, false), false);
    }

    // Starts the write timer and sends at once what the socket takes. Since the send may fail and
    // close the connection, callers must not use c after this returns.
    void StartWrite(std::uint64_t id, Connection& c, std::string bytes, bool keepAlive) {
        answerBytes += bytes.size();
        c.out = std::move(bytes);
        c.sent = 0;
        c.closeAfter = !keepAlive;
        c.deadline = Clock::now() + kWriteDeadline;
        // Set before the first send, so that if the socket fills up the loop is told when it can
        // take more.
        Watch(c.fd, EPOLLOUT, id, EPOLL_CTL_MOD);
        Write(id, c);
    }

    void Write(std::uint64_t id, Connection& c) {
        while (c.sent < c.out.size()) {
            const ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            // The socket buffer is full: the rest waits for the next EPOLLOUT, with sent marking
            // where to go on.
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (n <= 0) return Close(id);
            c.sent += static_cast<std::size_t>(n);
        }
        // Taken off the budget and cleared together, so a later Close subtracts an empty buffer
        // and the bytes are not counted off twice.
        answerBytes -= c.out.size();
        c.out.clear();
        // Gives the memory back; clear alone would let an idle kept-alive connection hold on to a
        // buffer as large as its last answer.
        c.out.shrink_to_fit();
        c.sent = 0;
        if (c.closeAfter) {
            // Closing with unread bytes waiting would reset the connection and could take the
            // answer with it: read on for a moment, dropping what comes.
            ::shutdown(c.fd, SHUT_WR);
            c.draining = true;
            c.handling = false;
            c.deadline = Clock::now() + kDrainTime;
            Watch(c.fd, EPOLLIN | EPOLLRDHUP, id, EPOLL_CTL_MOD);
        } else {
            // Back to reading: the reader must be reset before pending bytes are fed to it, and
            // the new deadline also limits how long the connection may idle.
            c.handling = false;
            c.continueSent = false;
            c.reader.Reset();
            c.deadline = Clock::now() + options.requestDeadline;
            Watch(c.fd, EPOLLIN | EPOLLRDHUP, id, EPOLL_CTL_MOD);
            // The next request may already be here in full, in which case the socket would report
            // nothing new. This call can close the connection, so nothing after it uses c.
            if (!c.pending.empty()) Take(id, c, "");
        }
        DispatchDeferred();
    }

    void Dispatch(Job job) {
        // Holds back further work while unsent answers exceed 64 MiB; answers already being built
        // still come on top.
        if (answerBytes > kAnswerBudget) {
            deferred.push_back(std::move(job));
            return;
        }
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        work.notify_one();
    }

    void DispatchDeferred() {
        while (!deferred.empty() && answerBytes <= kAnswerBudget) {
            Job job = std::move(deferred.front());
            deferred.pop_front();
            // A connection that closed while its job waited gets no answer, so its job is dropped.
            if (connections.count(job.id)) Dispatch(std::move(job));
        }
    }

    // Feeds what arrived (after anything left from the previous request) to the reader.
    void Take(std::uint64_t id, Connection& c, std::string_view fresh) {
        std::string input = std::move(c.pending);
        input.append(fresh);
        c.pending.clear();
        const std::size_t used = c.reader.Feed(input);
        // What the reader did not use belongs to the next request and waits in pending until this
        // one is answered.
        c.pending = input.substr(used);
        HttpMessageReader& r = c.reader;
        if (r.state() == HttpMessageReader::State::Failed) return Refuse(id, c, StatusFor(r.error()));
        if (!r.HeadComplete()) return;
        // Only the balance-file request has a body, and it is small.
        if (r.method() != "POST" && r.HasBody()) return Refuse(id, c, 413);
        if (r.state() == HttpMessageReader::State::Reading) {
            // A client that sent Expect may hold its body back until it gets this interim reply.
            // It goes out once for each request, and to HTTP/1.1 clients only.
            if (!c.continueSent && r.Header("Expect") && r.versionMinor() == 1) {
                static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
                [[maybe_unused]] auto n = ::send(c.fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL);
                c.continueSent = true;
            }
            return;
        }
        LiveopsRequest request{r.method(), r.target(), std::string(r.Header("Content-Type").value_or("")), std::move(r.body())};
        c.handling = true;
        // Reading stops while a request is handled, so a client that pipelines is slowed by its
        // own full socket buffers and pending does not grow.
        Watch(c.fd, EPOLLRDHUP, id, EPOLL_CTL_MOD);
        Dispatch({id, c.peer, std::move(request), r.KeepAlive()});
    }

    // Reads one chunk for each event. Epoll is level-triggered here, so remaining data brings the
    // event back and other connections get their turn in between.
    void Read(std::uint64_t id, Connection& c) {
        char buffer[kReadChunk];
        const ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        if (n <= 0) return Close(id);  // the client went: nobody to answer
        if (c.draining) {
            // A client that keeps sending after its answer is cut off once more than 256 KiB have
            // been dropped, or when the drain time ends.
            c.drained += static_cast<std::size_t>(n);
            if (c.drained > kLongestDrain) Close(id);
            return;
        }
        Take(id, c, std::string_view(buffer, static_cast<std::size_t>(n)));
    }

    // Accepts until the queue is empty, so one event can bring in many connections.
    void Accept() {
        for (;;) {
            sockaddr_storage addr{};
            socklen_t len = sizeof addr;
            int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0 && errno == EINTR) continue;
            if (fd < 0 && (errno == EMFILE || errno == ENFILE) && spareFd >= 0) {
                // Out of descriptors: take the waiting connection with the spare one and drop it,
                // or it would wake the loop for ever.
                ::close(spareFd);
                fd = ::accept(listenFd, nullptr, nullptr);
                if (fd >= 0) ::close(fd);
                // Taken back at once, so the next shortage can be handled in the same way.
                spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                continue;
            }
            if (fd < 0) return;
            std::string peer = PeerAddress(addr);
            // Looking up perAddress[peer] adds a zero entry for a new address; the refusal below
            // removes it again so that the map does not grow.
            if (connections.size() >= kMostConnections || perAddress[peer] >= kMostConnectionsPerAddress) {
                static constexpr std::string_view kBusy =
                    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                // Sent before any request is read and without a connection entry, so it is neither
                // logged nor added to the request total.
                [[maybe_unused]] auto n = ::send(fd, kBusy.data(), kBusy.size(), MSG_NOSIGNAL);
                ::close(fd);
                if (perAddress[peer] == 0) perAddress.erase(peer);
                continue;
            }
            const std::uint64_t id = nextId++;
            Connection& c = connections[id];
            c.fd = fd;
            c.peer = std::move(peer);
            ++perAddress[c.peer];
            c.deadline = Clock::now() + options.requestDeadline;
            Watch(fd, EPOLLIN | EPOLLRDHUP, id, EPOLL_CTL_ADD);
        }
    }

    // Gathers the late ids first, because Refuse and Close can erase entries of the map being
    // walked. Requests with a worker, and hung ones, have handling set and an empty out, so they
    // are passed over.
    void Sweep() {
        const auto t = Clock::now();
        std::vector<std::uint64_t> late;
        for (auto& [id, c] : connections)
            if (c.deadline <= t && (!c.handling || !c.out.empty())) late.push_back(id);
        for (std::uint64_t id : late) {
            Connection& c = connections[id];
            // Half a request after its time is answered; an idle kept-alive connection, or a
            // client that does not take its answer, is just closed.
            if (c.out.empty() && !c.draining && (c.reader.Started() || !c.pending.empty())) {
                Refuse(id, c, 408);
            } else {
                Close(id);
            }
        }
    }

    void TakeAnswers() {
        std::uint64_t count = 0;
        // Resets the wake counter before done is emptied. In the other order, an answer added
        // between the two steps could lose its wake and lie there until the next one.
        [[maybe_unused]] auto n = ::read(wakeFd, &count, sizeof count);
        std::vector<Done> ready;
        {
            std::lock_guard lock(mutex);
            // Swapping keeps the lock short; workers can add answers while these are written.
            ready.swap(done);
        }
        for (Done& d : ready) {
            auto it = connections.find(d.id);
            if (it == connections.end()) continue;
            if (d.hang) {
                // handling stays set, so Sweep leaves the connection alone until its client goes,
                // its port is closed or the server stops.
                it->second.hanging = true;
                ++hanging;
                // Watched again: a client that has already given up is seen at once.
                Watch(it->second.fd, EPOLLRDHUP, d.id, EPOLL_CTL_MOD);
                continue;
            }
            if (d.reset) {
                // Lingering for zero seconds makes close drop unsent data and send a reset instead
                // of an orderly end.
                linger hard{1, 0};
                setsockopt(it->second.fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
                Close(d.id);
                continue;
            }
            StartWrite(d.id, it->second, std::move(d.bytes), d.keepAlive);
        }
    }

    // Opens or closes the port as SetRefusing asked.
    void ApplyListening(std::uint64_t listenId) {
        bool want = false;
        {
            std::lock_guard lock(mutex);
            want = wantListening;
            // Runs after every wake, mostly for answers, so an unchanged wish must cost next to
            // nothing.
            if (want == listening) return;
        }
        if (!want) {
            epoll_ctl(epollFd, EPOLL_CTL_DEL, listenFd, nullptr);
            ::close(listenFd);
            // Marks the descriptor as closed so that Stop does not close the number a second time.
            listenFd = -1;
            // What waits unanswered goes too, as with a service that has gone away.
            std::vector<std::uint64_t> open;
            // Ids are copied first because Close erases from the map.
            for (auto& [id, c] : connections) open.push_back(id);
            for (std::uint64_t id : open) Close(id);
        } else {
            // Uses the bound port, not options.port, so clients find the service again where it
            // was.
            listenFd = Listen(options.host, port);
            if (listenFd < 0) Log::Error("liveops: couldn't listen on port " + std::to_string(port) + " again");
            else Watch(listenFd, EPOLLIN, listenId, EPOLL_CTL_ADD);
        }
        {
            std::lock_guard lock(mutex);
            listening = want;
        }
        listeningChanged.notify_all();
    }

    void Loop() {
        // Neither value can be a connection's id: those count up from 1.
        constexpr std::uint64_t kListen = 0, kWake = ~std::uint64_t{0};
        Watch(listenFd, EPOLLIN, kListen, EPOLL_CTL_ADD);
        Watch(wakeFd, EPOLLIN, kWake, EPOLL_CTL_ADD);
        auto nextSweep = Clock::now() + kSweepEvery;
        epoll_event events[256];
        for (;;) {
            // The timeout lets Sweep run without traffic. An interrupted wait returns -1, and the
            // event loop below then does nothing.
            const int count = epoll_wait(epollFd, events, 256, static_cast<int>(kSweepEvery.count()));
            {
                std::lock_guard lock(mutex);
                if (stopping) break;
            }
            for (int i = 0; i < count; ++i) {
                const std::uint64_t id = events[i].data.u64;
                if (id == kListen) {
                    Accept();
                    continue;
                }
                if (id == kWake) {
                    TakeAnswers();
                    ApplyListening(kListen);
                    continue;
                }
                auto it = connections.find(id);
                // An earlier event of the same batch may have closed this connection.
                if (it == connections.end()) continue;
                Connection& c = it->second;
                if (events[i].events & (EPOLLERR | EPOLLHUP)) {
                    Close(id);
                } else if (events[i].events & EPOLLOUT) {
                    Write(id, c);
                } else if (c.handling) {
                    // Half-closed while its answer is built: the answer is still sent. A hung
                    // request has none coming: its client has given up, so it goes.
                    if ((events[i].events & EPOLLRDHUP) && c.hanging) Close(id);
                    else if (events[i].events & EPOLLRDHUP) Watch(c.fd, 0, id, EPOLL_CTL_MOD);
                } else if (events[i].events & (EPOLLIN | EPOLLRDHUP)) {
                    Read(id, c);
                }
            }
            // Checked after each batch as well, so steady traffic cannot keep deadlines from being
            // enforced.
            if (Clock::now() >= nextSweep) {
                Sweep();
                nextSweep = Clock::now() + kSweepEvery;
            }
        }
        // Just the client sockets are closed here; Stop closes the listener and the loop's own
        // descriptors after the join.
        for (auto& [id, c] : connections) ::close(c.fd);
        connections.clear();
        hanging = 0;
        perAddress.clear();
    }
};

LiveopsServer::LiveopsServer(LiveopsOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

LiveopsServer::~LiveopsServer() { Stop(); }

// Binds on the caller's thread, so a taken port is reported here and no thread is started. On a
// running server it does nothing and returns true.
bool LiveopsServer::Start(std::string* error) {
    if (impl_->running) return true;
    const int wanted = impl_->options.port;
    const std::string& host = impl_->options.host;
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    if (wanted < 0 || wanted > 65535) return fail("port out of range");
    const std::string where = wanted == 0 ? host : host + ":" + std::to_string(wanted);

    const int fd = Listen(host, wanted);
    if (fd < 0) return fail("couldn't bind to " + where);
    sockaddr_storage bound{};
    socklen_t len = sizeof bound;
    // For port 0 the system picks the number, which can be learned just by asking the bound
    // socket.
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
    impl_->port = ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                                    : reinterpret_cast<sockaddr_in&>(bound).sin_port);

    impl_->listenFd = fd;
    impl_->epollFd = epoll_create1(EPOLL_CLOEXEC);
    impl_->wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    impl_->spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    {
        std::lock_guard lock(impl_->mutex);
        // Set before the threads start: a stopping flag left over from an earlier Stop would end
        // them at once.
        impl_->stopping = false;
        impl_->wantListening = impl_->listening = true;
    }
    impl_->running = true;
    // The socket already listens, so connections made before the loop runs simply queue.
    for (std::size_t i = 0; i < kWorkers; ++i) impl_->workers.emplace_back([this] { impl_->WorkerLoop(); });
    impl_->loop = std::thread([this] { impl_->Loop(); });
    return true;
}

void LiveopsServer::Stop() {
    // The exchange lets one caller through, so a second Stop, or the destructor after a Stop,
    // returns without joining again.
    if (!impl_->running.exchange(false)) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    // Workers may be waiting for a job or sitting out a response delay; both waits watch stopping.
    impl_->work.notify_all();
    impl_->Wake();
    impl_->loop.join();
    for (auto& t : impl_->workers) t.join();
    impl_->workers.clear();
    // With all threads joined, the queues can be cleared without the lock.
    impl_->jobs.clear();
    impl_->done.clear();
    impl_->deferred.clear();
    // The loop closed its sockets without going through Close, so the budget must be zeroed here
    // for a later Start.
    impl_->answerBytes = 0;
    // Comes after the joins because a worker finishing its last job still writes to wakeFd.
    for (int* fd : {&impl_->listenFd, &impl_->epollFd, &impl_->wakeFd, &impl_->spareFd}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

bool LiveopsServer::IsRunning() const { return impl_->running; }

int LiveopsServer::Port() const { return impl_->port; }

std::string LiveopsServer::BaseUrl() const {
    std::string host = impl_->options.host;
    if (host == "0.0.0.0" || host.empty()) host = "127.0.0.1";
    if (host == "::") host = "::1";
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    return "http://" + host + ":" + std::to_string(Port());
}

const std::filesystem::path& LiveopsServer::Root() const { return impl_->folder.Root(); }

void LiveopsServer::SetTimeSource(std::function<std::int64_t()> now) { impl_->control.SetTimeSource(std::move(now)); }

// The control lives as long as the server object, so rules and clock settings can be made before
// Start and survive a Stop.
LiveopsControl& LiveopsServer::Control() { return impl_->control; }

// On a running server it blocks until the loop has opened or closed the port, so a test can
// connect right after it returns. The lock is let go around Wake because the loop needs it to read
// the wish.
void LiveopsServer::SetRefusing(bool refusing) {
    std::unique_lock lock(impl_->mutex);
    impl_->wantListening = !refusing;
    if (!impl_->running) return;
    lock.unlock();
    impl_->Wake();
    lock.lock();
    impl_->listeningChanged.wait(lock, [&] { return impl_->listening == impl_->wantListening || impl_->stopping; });
}

std::size_t LiveopsServer::HangingCount() const { return impl_->hanging; }

// Reports what was last asked for, which the loop may not have applied yet.
bool LiveopsServer::IsRefusing() const {
    std::lock_guard lock(impl_->mutex);
    return !impl_->wantListening;
}

void LiveopsServer::SetResponseDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(impl_->mutex);
    // Workers read this as they take a job, so it applies to jobs taken from now on; a wait
    // already begun keeps its old length.
    impl_->delay = delay;
}

// Includes refusals, control requests and hung or reset requests, and is not set back by Stop or
// ResetCounts.
std::uint64_t LiveopsServer::RequestCount() const { return impl_->requests; }

}  // namespace ok
