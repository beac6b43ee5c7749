/*
 * Starts a liveops service in the process on a temporary copy of its folder, and sends the game's
 * HTTP client and server address to it until the object is destroyed. The service reads its time
 * from realMicros_, which after construction moves only through Pass, so time that goes by must be
 * reported there. Settle lets the network wait while it watches the server's count of hanging
 * requests. The static ActiveRequests finds the started instance through Active().
 */
#include "ScriptServer.h"

#include <unistd.h>

#include <fstream>

#include "LiveopsFolder.h"
#include "LiveopsServer.h"
#include "ScriptNetwork.h"
#include "platform/HttpClient.h"
#include "platform/AppSettings.h"
#include "platform/Log.h"

namespace ok::app {

namespace fs = std::filesystem;

namespace {
ScriptServer*& Active() {
    static ScriptServer* active = nullptr;
    return active;
}

// mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array. An empty
// path means there is no folder, and the constructor then doesn't start the service. A failed copy
// is only logged, and the okp folder WriteFile needs is still asked for.
fs::path MakeRoot() {
    char pattern[] = "/tmp/ovenkeep-script-liveops-XXXXXX";
    if (mkdtemp(pattern) == nullptr) return {};
    const fs::path root(pattern);
    std::error_code ec;
#ifdef OK_LIVEOPS_DIR
    fs::copy(OK_LIVEOPS_DIR, root, fs::copy_options::recursive, ec);
    if (ec) Log::Warning("The scenario's liveops service serves no files: " + ec.message());
#endif
    fs::create_directories(root / "okp", ec);
    fs::create_directories(root / "configs", ec);
    return root;
}
// A request that no answer settles within this (a busy machine) is left to arrive when it does.
constexpr auto kLongestSettle = std::chrono::milliseconds(2500);
}  // namespace

ScriptServer::ScriptServer(std::int64_t startSeconds)
    : root_(MakeRoot()), network_(std::make_shared<ScriptNetwork>()), realMicros_(startSeconds * 1'000'000) {
    HttpClient::Set(network_);
    LiveopsOptions options;
    options.root = root_;
    server_ = std::make_unique<LiveopsServer>(options);
    server_->SetTimeSource([this] { return realMicros_.load() / 1'000'000; });
    std::string error;
    // On failure the address and Active() stay untouched, and the destructor's check of Active()
    // keeps it from restoring an address that was never replaced.
    if (root_.empty() || !server_->Start(&error)) {
        Log::Error("The scenario's liveops service did not start: " + error + "; the game plays offline.");
        return;
    }
    previousServer_ = AppSettings::Get().server;
    AppSettings::Get().server = server_->BaseUrl();
    Active() = this;
}

ScriptServer::~ScriptServer() {
    if (Active() == this) {
        Active() = nullptr;
        AppSettings::Get().server = previousServer_;
    }
    server_->Stop();
    HttpClient::Set(nullptr);
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
}

void ScriptServer::Settle() {
    network_->Settle([this] { return server_->HangingCount(); }, kLongestSettle);
}

bool ScriptServer::Running() const { return server_->IsRunning(); }

// Microseconds keep the fractions of a second: sixty passes of 1/60 s add 16,666 each, 999,960 in
// all, and the cut is at most one microsecond a call.
void ScriptServer::Pass(double seconds) { realMicros_ += static_cast<std::int64_t>(seconds * 1'000'000.0); }

LiveopsControl& ScriptServer::Control() { return server_->Control(); }

void ScriptServer::SetRefusing(bool refusing) { server_->SetRefusing(refusing); }

bool ScriptServer::WriteFile(std::string_view name, std::string_view text) {
    // The name is checked before a path is built from it, so a refused name creates or empties no
    // file.
    if (!LiveopsFolder::IsSafeName(name)) return false;
    std::ofstream out(root_ / "okp" / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    return static_cast<bool>(out);
}

std::map<std::string, std::uint64_t> ScriptServer::Requests() const { return server_->Control().Counts(); }

std::map<std::string, std::uint64_t> ScriptServer::ActiveRequests() {
    return Active() != nullptr ? Active()->Requests() : std::map<std::string, std::uint64_t>{};
}

}  // namespace ok::app
