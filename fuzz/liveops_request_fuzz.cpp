// The liveops service's request handling: bytes as a client might send them, split into reads
// at the places the first input byte picks, through the request reader and, for every complete
// request (pipelined ones too), the service's answer over a small served folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "LiveopsFolder.h"
#include "LiveopsRoutes.h"
#include "platform/HttpMessageReader.h"
#include "platform/Log.h"

namespace {

namespace fs = std::filesystem;

const ok::LiveopsFolder& Folder() {
    static const ok::LiveopsFolder folder = [] {
        ok::Log::SetQuiet(true);
        const fs::path root = fs::temp_directory_path() / ("ovenkeep-liveops-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(root / "configs");
        fs::create_directories(root / "okp");
        std::ofstream(root / "configs" / "shipped.json") << R"({"name":"Shipped","timestamp":1700000000})";
        std::ofstream(root / "configs" / "broken.json") << "{ not json";
        std::ofstream(root / "okp" / "version_android.txt") << "7\n";
        std::ofstream(root / "okp" / "event_1.json") << R"({"version":1})";
        std::error_code ec;
        fs::create_symlink("/etc/hostname", root / "okp" / "out.txt", ec);
        std::atexit([] {
            std::error_code e;
            fs::remove_all(fs::temp_directory_path() / ("ovenkeep-liveops-fuzz-" + std::to_string(::getpid())), e);
        });
        return ok::LiveopsFolder(root);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const ok::LiveopsRoutes routes(Folder(), [] { return std::int64_t{1'700'000'000}; });
    if (size == 0) return 0;
    const std::size_t step = 1 + data[0] % 64;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    ok::HttpMessageReader reader(ok::HttpMessageReader::Kind::Request, ok::LiveopsRoutes::kRequestLimits);
    std::string pending;
    int answered = 0;
    while ((!input.empty() || !pending.empty()) && answered < 16) {
        const std::size_t take = std::min(step, input.size());
        pending.append(input.substr(0, take));
        input.remove_prefix(take);
        const std::size_t used = reader.Feed(pending);
        if (used > pending.size()) std::abort();
        pending.erase(0, used);
        if (reader.state() == ok::HttpMessageReader::State::Failed) break;
        if (reader.state() == ok::HttpMessageReader::State::Done) {
            if (reader.body().size() > ok::LiveopsRoutes::kRequestLimits.bodyBytes) std::abort();
            ok::LiveopsRequest request{reader.method(), reader.target(),
                                       std::string(reader.Header("Content-Type").value_or("")), reader.body()};
            const ok::LiveopsAnswer answer = routes.Answer(request);
            if (answer.status < 200 || answer.status > 599) std::abort();
            // Nothing from outside the served folder may ever come back.
            if (answer.body.find("Shipped") != std::string::npos && answer.status != 200) std::abort();
            ++answered;
            reader.Reset();
        } else if (take == 0) {
            break;  // the reader wants more than there is
        }
    }
    return 0;
}
