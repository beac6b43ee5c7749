#pragma once
// The small HTTP service the game talks to, serving a LiveopsFolder:
//   GET  /time                       {"version":1,"timestamp":<seconds since 1970 UTC>}
//   GET  /okp/get_config_list.php    {"configs":[{"id","name","timestamp"},...]}
//   POST /okp/get_config_file.php    body {"id":"..."} -> that balance document's text
//   GET  /okp/<file>                 event document, its picture, latest-version file
//   GET/POST /control                with --control, from loopback only (LiveopsControlRoute.h)
// Tests steer it through Control() (LiveopsControl.h) and SetRefusing.
// It binds to loopback unless told otherwise and logs one line per request. One event loop holds
// every connection, so slow or stalled clients cannot keep others from their answers; at most 512
// connections (256 from one address) are open at once, and a connection holds at most 8 KiB of
// request line, 16 KiB of headers and 64 KiB of body (the balance-file request only) besides
// one answer: about 52 MiB of requests in all, plus at most 64 MiB of answers not yet taken.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "LiveopsControl.h"

namespace ok {

struct LiveopsOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port (see Port() after Start)
    std::filesystem::path root;
    // A request must arrive whole within this time of the connection opening or of its previous
    // answer, however steadily its bytes trickle in; late ones are answered 408 and closed.
    std::chrono::milliseconds requestDeadline{5000};
    // Serve the control route to loopback peers.
    bool control = false;
};

class LiveopsServer {
public:
    explicit LiveopsServer(LiveopsOptions options);
    ~LiveopsServer();  // stops
    LiveopsServer(const LiveopsServer&) = delete;
    LiveopsServer& operator=(const LiveopsServer&) = delete;

    // Binds and serves on a background thread; false (with the reason) when the port is taken.
    bool Start(std::string* error = nullptr);
    void Stop();
    bool IsRunning() const;

    int Port() const;             // the bound port, 0 before Start
    std::string BaseUrl() const;  // "http://127.0.0.1:PORT", usable as the game's server setting
    const std::filesystem::path& Root() const;

    // For tests: what /time runs on (seconds since 1970 UTC), the system clock when unset; the
    // control's offset and freeze apply on top.
    void SetTimeSource(std::function<std::int64_t()> now);
    LiveopsControl& Control();
    // For tests: while refusing, the port is closed (connections are refused) and nothing
    // waiting is answered; false again binds the same port. Done when it returns.
    void SetRefusing(bool refusing);
    [[nodiscard]] bool IsRefusing() const;
    // Connections held open by a hang rule right now (until their clients give up).
    [[nodiscard]] std::size_t HangingCount() const;
    // For tests: every answer waits this long first (a slow or stalled server).
    void SetResponseDelay(std::chrono::milliseconds delay);
    std::uint64_t RequestCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ok
