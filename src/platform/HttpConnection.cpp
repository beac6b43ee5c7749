/*
 * Opens a TCP connection, optionally wraps it in TLS, and moves bytes over it for one request.
 * Open must succeed before Write or Read is called, since it sets fd_ and, for https, ssl_, which
 * selects the TLS or plain path in both. The socket never blocks: an operation that cannot go on
 * calls WaitFor and is then tried again. The first failure recorded stays in failure_ as the
 * reason given to the caller.
 */
#include "platform/HttpConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace ok {

namespace {
// One TLS context for the process: the system's certificate authorities, peers verified.
SSL_CTX* TlsContext() {
    // A static local is initialised once even when several workers arrive together. It stays null
    // if OpenSSL cannot create a context, and HandshakeTls then fails.
    static SSL_CTX* context = [] {
        SSL_CTX* c = SSL_CTX_new(TLS_client_method());
        if (c) {
            SSL_CTX_set_min_proto_version(c, TLS1_2_VERSION);
            SSL_CTX_set_default_verify_paths(c);
            SSL_CTX_set_verify(c, SSL_VERIFY_PEER, nullptr);
        }
        return c;
    }();
    return context;
}

bool IsIpLiteral(const std::string& host) {
    // An in6_addr has 16 bytes, enough to receive the 4 of an IPv4 address as well.
    in6_addr any{};
    return inet_pton(AF_INET, host.c_str(), &any) == 1 || inet_pton(AF_INET6, host.c_str(), &any) == 1;
}
}  // namespace

HttpConnection::HttpConnection(Clock::time_point deadline, int cancelFd) : deadline_(deadline), cancelFd_(cancelFd) {}

HttpConnection::~HttpConnection() {
    // SSL_free does not close a descriptor given through SSL_set_fd, so the socket is closed
    // separately, after the TLS object that uses it.
    if (ssl_) SSL_free(ssl_);
    if (fd_ >= 0) ::close(fd_);
}

bool HttpConnection::Fail(Failure failure) {
    // Keeps the root cause: when WaitFor has recorded Timeout, a later Fail(Tls) from the
    // handshake does not replace it. The false result lets callers return the call directly.
    if (failure_ == Failure::None) failure_ = failure;
    return false;
}

bool HttpConnection::WaitFor(Direction direction) {
    for (;;) {
        const auto now = Clock::now();
        if (now >= deadline_) return Fail(Failure::Timeout);
        // Rounded up, so the wait never ends before the deadline.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - now).count();
        pollfd fds[2] = {{fd_, static_cast<short>(direction == Direction::In ? POLLIN : POLLOUT), 0}, {cancelFd_, POLLIN, 0}};
        // Without a cancel descriptor only the first entry is polled. A poll that runs out returns
        // 0 and loops back to the deadline check.
        const int n = ::poll(fds, cancelFd_ >= 0 ? 2 : 1, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail(Failure::Io);
        // Shutdown is checked before the socket, so it wins when both are ready.
        if (cancelFd_ >= 0 && fds[1].revents) return Fail(Failure::Aborted);
        // Errors and hang-ups count as ready too; the socket call that follows finds out which it
        // was.
        if (fds[0].revents) return true;
    }
}

bool HttpConnection::Open(const HttpUrl& url) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(url.host.c_str(), std::to_string(url.port).c_str(), &hints, &found) != 0) return Fail(Failure::Connect);
    // Addresses are tried in turn until one connects. A refused one leaves failure_ unset and the
    // next is tried, whereas a deadline or shutdown sets it and ends the search.
    for (addrinfo* a = found; a && fd_ < 0 && failure_ == Failure::None; a = a->ai_next) {
        fd_ = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd_ < 0) continue;
        int error = 0;
        socklen_t len = sizeof error;
        // A non-blocking connect usually reports EINPROGRESS. The socket turns writable when the
        // attempt is over, whether it worked or not, so SO_ERROR has to be read for the outcome.
        const bool connected = ::connect(fd_, a->ai_addr, a->ai_addrlen) == 0 ||
                               (errno == EINPROGRESS && WaitFor(Direction::Out) &&
                                getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0);
        if (!connected) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    freeaddrinfo(found);
    if (fd_ < 0) return Fail(Failure::Connect);
    int yes = 1;
    // Sends small writes at once instead of holding them back to be merged.
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return !url.https || HandshakeTls(url);
}

bool HttpConnection::HandshakeTls(const HttpUrl& url) {
    SSL_CTX* context = TlsContext();
    if (!context || !(ssl_ = SSL_new(context))) return Fail(Failure::Tls);
    SSL_set_fd(ssl_, fd_);
    // Checking the certificate chain does not by itself tie the certificate to this host, so the
    // expected address or name is set before the handshake. Server name indication is meant for
    // DNS names and is therefore left out for an IP address.
    if (IsIpLiteral(url.host)) {
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), url.host.c_str());
    } else {
        SSL_set_tlsext_host_name(ssl_, url.host.c_str());
        SSL_set1_host(ssl_, url.host.c_str());
    }
    for (;;) {
        const int r = SSL_connect(ssl_);
        if (r == 1) return true;
        const int e = SSL_get_error(ssl_, r);
        // OpenSSL's error queue belongs to the thread and SSL_get_error consults it, so it is
        // cleared after each verdict; a leftover entry could distort the next one, even on another
        // connection.
        ERR_clear_error();
        if (e == SSL_ERROR_WANT_READ && WaitFor(Direction::In)) continue;
        if (e == SSL_ERROR_WANT_WRITE && WaitFor(Direction::Out)) continue;
        return Fail(Failure::Tls);
    }
}

bool HttpConnection::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        long n;
        if (ssl_) {
            // The length is capped at 2^30 because SSL_write takes an int; the loop sends the
            // rest.
            const int r = SSL_write(ssl_, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 1u << 30)));
            const int e = r > 0 ? SSL_ERROR_NONE : SSL_get_error(ssl_, r);
            ERR_clear_error();
            if (e == SSL_ERROR_WANT_WRITE || e == SSL_ERROR_WANT_READ) {
                // TLS may have to read before it can write. The retry passes the same bytes, as
                // OpenSSL expects, because nothing has been removed from the view yet.
                if (!WaitFor(e == SSL_ERROR_WANT_READ ? Direction::In : Direction::Out)) return false;
                continue;
            }
            if (r <= 0) return Fail(Failure::Io);
            n = r;
        } else {
            // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
            // SIGPIPE that could end the process.
            n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!WaitFor(Direction::Out)) return false;
                continue;
            }
            if (n <= 0) return Fail(Failure::Io);
        }
        // A send may take only part of the data: if 1000 of 1500 bytes went out, the next pass
        // offers the last 500.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

long HttpConnection::Read(char* buffer, std::size_t size) {
    for (;;) {
        if (ssl_) {
            const int r = SSL_read(ssl_, buffer, static_cast<int>(std::min<std::size_t>(size, 1u << 30)));
            if (r > 0) return r;
            const int e = SSL_get_error(ssl_, r);
            ERR_clear_error();
            if (e == SSL_ERROR_WANT_READ || e == SSL_ERROR_WANT_WRITE) {
                // WaitFor has already recorded why it gave up, so -1 is returned without another
                // Fail.
                if (!WaitFor(e == SSL_ERROR_WANT_READ ? Direction::In : Direction::Out)) return -1;
                continue;
            }
            // A peer that just closes the socket without a TLS goodbye ends the stream all the same;
            // the message reader decides whether what came was whole.
            if (e == SSL_ERROR_ZERO_RETURN || (e == SSL_ERROR_SYSCALL && errno == 0)) return 0;
            Fail(Failure::Io);
            return -1;
        }
        const long n = ::recv(fd_, buffer, size, 0);
        // Zero means the peer has finished sending, and is passed on as the end of the stream.
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFor(Direction::In)) return -1;
            continue;
        }
        Fail(Failure::Io);
        return -1;
    }
}

}  // namespace ok
