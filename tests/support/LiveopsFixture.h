#pragma once
// An in-process liveops service for one test: a fresh temporary folder (with configs/ and okp/)
// served on an ephemeral loopback port, stopped and removed when the fixture goes.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <stdexcept>
#include <string_view>

// The test-support library sees only src/ and tests/; the service lives with its program.
#include "../../apps/ovenkeep-liveops/LiveopsServer.h"

namespace ok::test {

class LiveopsFixture {
public:
    // Built here in the header on purpose: a test that uses the fixture then refers to the
    // service itself, so the linker takes it from the liveops library (listed before us).
    explicit LiveopsFixture(std::chrono::milliseconds requestDeadline = std::chrono::seconds(5))
        : root_(MakeRoot()),
          server_(std::make_unique<LiveopsServer>(LiveopsOptions{"127.0.0.1", 0, root_, requestDeadline})) {
        std::string error;
        if (!server_->Start(&error)) {
            RemoveRoot();
            throw std::runtime_error("liveops fixture: " + error);
        }
    }
    ~LiveopsFixture() {
        RestoreGameServer();
        server_->Stop();
        RemoveRoot();
    }
    LiveopsFixture(const LiveopsFixture&) = delete;
    LiveopsFixture& operator=(const LiveopsFixture&) = delete;

    std::string BaseUrl() const;                  // "http://127.0.0.1:PORT"
    std::string Url(std::string_view path) const;  // BaseUrl() + path ("/time")
    int Port() const;
    const std::filesystem::path& Root() const { return root_; }

    // Files of the served folder, by path relative to it ("okp/event_1.json", "configs/a.json").
    void WriteFile(const std::string& relative, const std::string& content) const;
    void RemoveFile(const std::string& relative) const;

    // Freezes what /time answers; a negative value returns it to the system clock.
    void SetServerTime(std::int64_t secondsSince1970);
    void SetResponseDelay(std::chrono::milliseconds delay);
    // Points AppSettings' server address at this service until the fixture goes.
    void UseAsGameServer();

    LiveopsServer& Server() { return *server_; }

private:
    static std::filesystem::path MakeRoot();
    void RemoveRoot() const;
    void RestoreGameServer();

    std::filesystem::path root_;
    std::unique_ptr<LiveopsServer> server_;
    std::string previousServer_;
    bool usedAsGameServer_ = false;
};

}  // namespace ok::test
