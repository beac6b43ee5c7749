/*
 * Sends and reads raw bytes over one loopback TCP socket. The descriptor is the object's whole
 * state: at -1 the methods do nothing or fail at once. Both reads and ClosedWithin go through
 * Read, which works against a fixed deadline, so a slow trickle of bytes can't stretch the limit.
 * A close by the peer is only reported; the descriptor stays open until Close or the destructor.
 */
#include "support/RawConnection.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace ok::test {

namespace {
using Clock = std::chrono::steady_clock;

// Stops at 0 because poll takes a negative timeout as "wait forever".
int MillisLeft(Clock::time_point end) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left < 0 ? 0 : static_cast<int>(left);
}
}  // namespace

RawConnection::RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) Close();
}

RawConnection::~RawConnection() { Close(); }

void RawConnection::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool RawConnection::Send(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error; otherwise SIGPIPE would end
        // the test process.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return fd_ >= 0;
}

void RawConnection::FinishSending() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_WR);
}

std::string RawConnection::Read(std::string_view text, std::chrono::milliseconds limit, bool& closed) {
    std::string got;
    closed = fd_ < 0;
    const auto end = Clock::now() + limit;
    // An empty text would be found in any string, so it is tested apart and means "until the peer
    // closes".
    while (fd_ >= 0 && (text.empty() || got.find(text) == std::string::npos)) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, MillisLeft(end)) <= 0) break;
        char buffer[16384];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        // An orderly end (0) and a reset (negative) both count as closed; the timeout above does
        // not.
        if (n <= 0) {
            closed = true;
            break;
        }
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

std::string RawConnection::ReadUntil(std::string_view text, std::chrono::milliseconds limit) {
    bool closed = false;
    return Read(text, limit, closed);
}

std::string RawConnection::ReadUntilClosed(std::chrono::milliseconds limit) { return ReadUntil({}, limit); }

bool RawConnection::ClosedWithin(std::chrono::milliseconds limit) {
    bool closed = false;
    Read({}, limit, closed);
    return closed;
}

}  // namespace ok::test
