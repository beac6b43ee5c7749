#pragma once
// A loopback HTTP server that answers every request the way a broken or hostile server would,
// for testing the game's client: it hangs, fails, talks nonsense, or sends without end. It counts
// the bytes it managed to send, which shows how soon the client stopped reading.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ok::test {

class HostileHttpServer {
public:
    enum class Act {
        Hang,             // reads the request, never answers
        ServerError,      // 500 with a short body
        Garbage,          // bytes that are not HTTP, then closes
        HugeSizedBody,    // announces 100 MB and sends them
        HugeUnsizedBody,  // 100 MB without a length, until the client gives up
        HeaderFlood,      // header lines without end
        EndlessHeader,    // one header line that never ends
        Scripted,         // the given bytes, then closes
    };

    explicit HostileHttpServer(Act act, std::string scripted = {});
    ~HostileHttpServer();
    HostileHttpServer(const HostileHttpServer&) = delete;
    HostileHttpServer& operator=(const HostileHttpServer&) = delete;

    std::string Url(std::string_view path) const;
    std::uint64_t BytesSent() const { return sent_; }
    int Requests() const { return requests_; }

    static constexpr std::uint64_t kHugeBody = 100u << 20;

private:
    void AcceptLoop();
    void Serve(int fd);
    // False once the client is gone or the server stops.
    bool Send(int fd, std::string_view bytes);
    bool WaitReadable(int fd, int millis);

    Act act_;
    std::string scripted_;
    int listenFd_ = -1;
    int stopFd_ = -1;
    int port_ = 0;
    std::atomic<std::uint64_t> sent_{0};
    std::atomic<int> requests_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
};

}  // namespace ok::test
