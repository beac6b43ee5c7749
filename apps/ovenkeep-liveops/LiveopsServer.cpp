#include "LiveopsServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "LiveopsFolder.h"
#include "platform/Log.h"

namespace ok {

namespace {
constexpr std::size_t kLargestRequestBody = 64 * 1024;
constexpr std::size_t kLongestLoggedPath = 160;

// Request paths come from anyone who can reach the port: keep them to one printable line.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, kLongestLoggedPath)) {
        auto u = static_cast<unsigned char>(c);
        out += (u < 0x20 || u == 0x7f) ? '?' : c;
    }
    if (text.size() > kLongestLoggedPath) out += "...";
    return out;
}

std::int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

void Text(httplib::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text, "text/plain; charset=utf-8");
}
}  // namespace

struct LiveopsServer::Impl {
    LiveopsOptions options;
    LiveopsFolder folder;
    httplib::Server server;
    std::thread thread;
    std::atomic<int> port{0};
    std::atomic<bool> running{false};
    std::atomic<bool> listenEnded{false};
    std::atomic<std::uint64_t> requests{0};

    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::chrono::milliseconds delay{0};
    std::function<std::int64_t()> now;

    explicit Impl(LiveopsOptions o) : options(std::move(o)), folder(options.root) {}

    // A delayed answer still lets Stop() through at once.
    void Wait() {
        std::unique_lock lock(mutex);
        if (delay.count() <= 0) return;
        stopped.wait_for(lock, delay, [&] { return stopping; });
    }

    std::int64_t Now() {
        std::function<std::int64_t()> source;
        {
            std::lock_guard lock(mutex);
            source = now;
        }
        return source ? source() : SystemNow();
    }

    void Routes() {
        server.Get("/time", [this](const httplib::Request&, httplib::Response& res) {
            Wait();
            std::int64_t t = std::clamp<std::int64_t>(Now(), std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max());
            res.set_content(nlohmann::json{{"version", 1}, {"timestamp", t}}.dump(), "application/json");
        });
        server.Get(R"(/okp/get_config_list\.php)", [this](const httplib::Request&, httplib::Response& res) {
            Wait();
            nlohmann::json list = nlohmann::json::array();
            for (auto& c : folder.ListConfigs())
                list.push_back({{"id", c.id}, {"name", c.name}, {"timestamp", c.timestamp}});
            res.set_content(nlohmann::json{{"configs", std::move(list)}}.dump(-1, ' ', false,
                                                                             nlohmann::json::error_handler_t::replace),
                            "application/json");
        });
        server.Post(R"(/okp/get_config_file\.php)", [this](const httplib::Request& req, httplib::Response& res) {
            Wait();
            std::string id;
            auto body = nlohmann::json::parse(req.body, nullptr, false);
            if (body.is_object() && body.contains("id") && body["id"].is_string()) {
                id = body["id"].get<std::string>();
            } else if (req.has_param("id")) {
                id = req.get_param_value("id");  // a plain form post
            } else {
                return Text(res, 400, "Expected a body {\"id\":\"...\"}.");
            }
            if (!LiveopsFolder::IsSafeName(id)) return Text(res, 400, "Bad config id.");
            auto text = folder.ReadConfig(id);
            if (!text) return Text(res, 404, "No such config.");
            res.set_content(*text, "application/json");
        });
        server.Get(R"(/okp/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
            Wait();
            std::string name = req.matches[1];
            if (!LiveopsFolder::IsSafeName(name)) return Text(res, 404, "Not found.");
            auto bytes = folder.ReadOkpFile(name);
            if (!bytes) return Text(res, 404, "Not found.");
            res.set_content(*bytes, LiveopsFolder::ContentTypeFor(name).c_str());
        });
        server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
            if (res.body.empty()) Text(res, res.status, res.status == 404 ? "Not found." : "Request refused.");
        });
        // Logged just before the answer is written rather than after, so that a client that has
        // its answer can count on the line being there.
        server.set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            ++requests;
            Log::Info("liveops: " + req.remote_addr + " " + Printable(req.method) + " " + Printable(req.path) + " " +
                      std::to_string(res.status) + " " + std::to_string(res.body.size()) + " bytes");
        });
        // The transport's default also sets SO_REUSEPORT, which lets a second server share a
        // port that is already taken; keep only SO_REUSEADDR so a quick restart still binds.
        server.set_socket_options([](socket_t sock) {
            int yes = 1;
            setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });
        server.set_payload_max_length(kLargestRequestBody);
        // Keep-alive connections must not hold up Stop() for long.
        server.set_keep_alive_timeout(1);
        server.set_read_timeout(5, 0);
        server.set_write_timeout(5, 0);
    }
};

LiveopsServer::LiveopsServer(LiveopsOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {
    impl_->Routes();
}

LiveopsServer::~LiveopsServer() { Stop(); }

bool LiveopsServer::Start(std::string* error) {
    if (impl_->running) return true;
    int port = impl_->options.port;
    if (port < 0 || port > 65535) {
        if (error) *error = "port out of range";
        return false;
    }
    const std::string& host = impl_->options.host;
    if (port == 0) {
        port = impl_->server.bind_to_any_port(host);
        if (port <= 0) {
            if (error) *error = "couldn't bind to " + host;
            return false;
        }
    } else if (!impl_->server.bind_to_port(host, port)) {
        if (error) *error = "couldn't bind to " + host + ":" + std::to_string(port);
        return false;
    }
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = false;
    }
    impl_->port = port;
    impl_->running = true;
    // The socket already listens, so connections made before this thread runs simply queue.
    impl_->listenEnded = false;
    impl_->thread = std::thread([this] {
        impl_->server.listen_after_bind();
        impl_->listenEnded = true;
    });
    // The transport ignores a stop() that comes before its accept loop has begun.
    while (!impl_->server.is_running() && !impl_->listenEnded)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void LiveopsServer::Stop() {
    if (!impl_->running.exchange(false)) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stopped.notify_all();
    impl_->server.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

bool LiveopsServer::IsRunning() const { return impl_->running; }

int LiveopsServer::Port() const { return impl_->port; }

std::string LiveopsServer::BaseUrl() const {
    std::string host = impl_->options.host;
    if (host == "0.0.0.0" || host.empty()) host = "127.0.0.1";
    if (host == "::") host = "::1";
    if (host.find(':') != std::string::npos) host = "[" + host + "]";
    return "http://" + host + ":" + std::to_string(Port());
}

const std::filesystem::path& LiveopsServer::Root() const { return impl_->folder.Root(); }

void LiveopsServer::SetTimeSource(std::function<std::int64_t()> now) {
    std::lock_guard lock(impl_->mutex);
    impl_->now = std::move(now);
}

void LiveopsServer::SetResponseDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(impl_->mutex);
    impl_->delay = delay;
}

std::uint64_t LiveopsServer::RequestCount() const { return impl_->requests; }

}  // namespace ok
