#pragma once
// A plain TCP connection to a loopback port, for sending what no well-behaved HTTP client would:
// half requests, byte-at-a-time trickles, broken framing, endless bodies.
#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

namespace ok::test {

class RawConnection {
public:
    explicit RawConnection(int port);  // connected, or !IsOpen()
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // False once the peer no longer takes bytes (closed or reset).
    bool Send(std::string_view bytes);
    // Closes the sending side only, as a client does that has nothing more to ask.
    void FinishSending();
    // What arrives until the peer closes or limit passes.
    std::string ReadUntilClosed(std::chrono::milliseconds limit);
    // What arrives until text has been seen (or the peer closes, or limit passes).
    std::string ReadUntil(std::string_view text, std::chrono::milliseconds limit);
    // True when the peer has closed its side within limit (any bytes before that are dropped).
    bool ClosedWithin(std::chrono::milliseconds limit);
    void Close();

private:
    std::string Read(std::string_view text, std::chrono::milliseconds limit, bool& closed);

    int fd_ = -1;
};

}  // namespace ok::test
