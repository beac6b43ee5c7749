#pragma once
// One connection of the HTTP client, plain or TLS, on a non-blocking socket. Every wait is bounded
// by the request's deadline and ends at once when the client shuts down (its cancel descriptor
// becomes readable), so no peer can hold a worker past the time its request was given.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/HttpUrl.h"

typedef struct ssl_st SSL;

namespace ok {

class HttpConnection {
public:
    using Clock = std::chrono::steady_clock;
    enum class Failure { None, Connect, Tls, Timeout, Aborted, Io };

    HttpConnection(Clock::time_point deadline, int cancelFd);
    ~HttpConnection();
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    bool Open(const HttpUrl& url);
    bool Write(std::string_view bytes);
    // Bytes read into buffer; 0 when the peer closed; -1 on failure (see failure()).
    long Read(char* buffer, std::size_t size);

    Failure failure() const { return failure_; }

private:
    enum class Direction { In, Out };
    // Until the socket is ready that way; false (with failure_ set) on deadline or shutdown.
    bool WaitFor(Direction direction);
    bool Fail(Failure failure);
    bool HandshakeTls(const HttpUrl& url);

    Clock::time_point deadline_;
    int cancelFd_;
    int fd_ = -1;
    SSL* ssl_ = nullptr;
    Failure failure_ = Failure::None;
};

}  // namespace ok
