#pragma once
// The small HTTP service the game talks to, serving a LiveopsFolder:
//   GET  /time                       {"version":1,"timestamp":<seconds since 1970 UTC>}
//   GET  /okp/get_config_list.php    {"configs":[{"id","name","timestamp"},...]}
//   POST /okp/get_config_file.php    body {"id":"..."} -> that balance document's text
//   GET  /okp/<file>                 event document, its picture, latest-version file
// It binds to loopback unless told otherwise and logs one line per request.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace ok {

struct LiveopsOptions {
    std::string host = "127.0.0.1";
    int port = 0;  // 0: any free port (see Port() after Start)
    std::filesystem::path root;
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

    // For tests: what /time reports (seconds since 1970 UTC), the system clock when unset.
    void SetTimeSource(std::function<std::int64_t()> now);
    // For tests: every answer waits this long first (a slow or stalled server).
    void SetResponseDelay(std::chrono::milliseconds delay);
    std::uint64_t RequestCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ok
