/*
 * Listens on a loopback port and plays one chosen misbehaviour to each client that connects. A
 * single thread accepts, and each connection gets its own thread that reads the request head and
 * then answers according to act_. Every wait also polls stopFd_, so one write to it in the
 * destructor ends them all, however endless the answer.
 */
#include "support/HostileHttpServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace ok::test {

HostileHttpServer::HostileHttpServer(Act act, std::string scripted) : act_(act), scripted_(std::move(scripted)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listenFd_, 64);
    // Port 0 was bound, so the kernel picked a free port; reading it back gives Url() its number.
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    stopFd_ = eventfd(0, EFD_CLOEXEC);
    // Started last, because the loop uses listenFd_ and stopFd_ at once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

HostileHttpServer::~HostileHttpServer() {
    const std::uint64_t one = 1;
    // Nothing reads this counter back, so it stays readable and wakes every present and later
    // poll, not just one.
    [[maybe_unused]] auto n = ::write(stopFd_, &one, sizeof one);
    // The acceptor goes first: once it has ended, connections_ can no longer grow while it is
    // walked.
    acceptor_.join();
    for (auto& t : connections_) t.join();
    ::close(listenFd_);
    ::close(stopFd_);
}

std::string HostileHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

bool HostileHttpServer::WaitReadable(int fd, int millis) {
    pollfd fds[2] = {{fd, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    // False on timeout, poll error or stop. A hang-up on fd counts as readable, so the following
    // recv reports it.
    return ::poll(fds, 2, millis) > 0 && !fds[1].revents && fds[0].revents;
}

void HostileHttpServer::AcceptLoop() {
    while (WaitReadable(listenFd_, -1)) {
        // Non-blocking, so that a client that stops reading holds a thread in poll, where the stop
        // signal is seen, and not in send.
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, fd] {
            Serve(fd);
            ::close(fd);
        });
    }
}

bool HostileHttpServer::Send(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        pollfd fds[2] = {{fd, POLLOUT, 0}, {stopFd_, POLLIN, 0}};
        if (::poll(fds, 2, 5000) <= 0 || fds[1].revents || (fds[0].revents & (POLLERR | POLLHUP))) return false;
        // Without MSG_NOSIGNAL a write to a closed connection would raise SIGPIPE and end the
        // whole test process.
        const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) return false;
        sent_ += static_cast<std::uint64_t>(n);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

void HostileHttpServer::Serve(int fd) {
    // The request head, whatever it holds; the client under test sends small ones.
    std::string request;
    // Five silent seconds or 64 KiB also end the head, and the request is then still counted and
    // answered.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 && WaitReadable(fd, 5000)) {
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    ++requests_;
    const std::string block(64 * 1024, 'x');
    switch (act_) {
        case Act::Hang:
            // Until the client hangs up or the test ends.
            while (WaitReadable(fd, -1)) {
                char buffer[256];
                if (::recv(fd, buffer, sizeof buffer, 0) <= 0) return;
            }
            return;
        case Act::ServerError:
            Send(fd, "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 5\r\nConnection: close\r\n\r\noops!");
            return;
        // The length is explicit because the fourth byte is zero: a plain C string would end after
        // three bytes instead of 25.
        case Act::Garbage: Send(fd, std::string_view("\x16\x03\x01\x00\xff not http at all\r\n\r\n", 25)); return;
        case Act::HugeSizedBody:
        case Act::HugeUnsizedBody: {
            const bool sized = act_ == Act::HugeSizedBody;
            if (!Send(fd, sized ? "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kHugeBody) + "\r\n\r\n"
                                : std::string("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n")))
                return;
            // 100 MiB is exactly 1600 blocks of 64 KiB, so the sized body matches its
            // Content-Length.
            for (std::uint64_t n = 0; n < kHugeBody && Send(fd, block); n += block.size()) {
            }
            return;
        }
        case Act::HeaderFlood:
            if (!Send(fd, "HTTP/1.1 200 OK\r\n")) return;
            // Only a failing Send ends this loop: the client left, took nothing for 5 s, or the
            // server stops.
            for (std::uint64_t i = 0; Send(fd, "X-Flood-" + std::to_string(i) + ": x\r\n"); ++i) {
            }
            return;
        case Act::EndlessHeader:
            if (!Send(fd, "HTTP/1.1 200 OK\r\nX-Endless: ")) return;
            while (Send(fd, block)) {
            }
            return;
        case Act::Scripted: Send(fd, scripted_); return;
    }
}

}  // namespace ok::test
