#pragma once
// The liveops service a scenario plays against: in the process, on an ephemeral loopback port,
// serving a fresh copy of the build's liveops folder, with the game's server address pointed at
// it for as long as it lives. Its clock runs with the scenario's real time (frames and seconds,
// also while the app is left), from the device clock's reading when the scenario starts. The
// game's HTTP client goes through a ScriptNetwork meanwhile, so answers come at set frames.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ok {
class LiveopsControl;
class LiveopsServer;
}

namespace ok::app {

class ScriptNetwork;

class ScriptServer {
public:
    explicit ScriptServer(std::int64_t startSeconds);
    ~ScriptServer();
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;

    [[nodiscard]] bool Running() const;
    // Real time passing: the server's clock moves on with the game's.
    void Pass(double seconds);
    LiveopsControl& Control();
    void SetRefusing(bool refusing);
    // Writes okp/NAME; false for a name the service would not serve.
    bool WriteFile(std::string_view name, std::string_view text);
    [[nodiscard]] std::map<std::string, std::uint64_t> Requests() const;
    // Before a frame: what the game has asked has reached it and been answered, unless held
    // hanging (ScriptNetwork.h).
    void Settle();

    // The requests of the scenario's service by path, for the state (empty when none runs).
    [[nodiscard]] static std::map<std::string, std::uint64_t> ActiveRequests();

private:
    std::filesystem::path root_;
    std::shared_ptr<ScriptNetwork> network_;
    std::unique_ptr<LiveopsServer> server_;
    std::atomic<std::int64_t> realMicros_;
    std::string previousServer_;
};

}  // namespace ok::app
