// What a server answers the game: the bytes of an HTTP answer, split into reads at the places
// the first input byte picks, through the client's answer reader within its limits, and the body
// through the game's reading of the balance-file list.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "config/CloudGameConfig.h"
#include "platform/HttpMessageReader.h"
#include "platform/IHttpClient.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        ok::Log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::size_t step = 1 + data[0] % 64;
    const bool head = data[0] & 0x80;  // as the answer to a HEAD request
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const ok::HttpLimits limits{ok::kLongestStatusLine, ok::kLargestResponseHead, ok::kMostResponseHeaders, 64 * 1024};
    ok::HttpMessageReader reader(ok::HttpMessageReader::Kind::Response, limits);
    if (head) reader.ExpectNoBody();
    while (!input.empty() && reader.state() == ok::HttpMessageReader::State::Reading) {
        const std::string_view piece = input.substr(0, step);
        const std::size_t used = reader.Feed(piece);
        if (used > piece.size()) std::abort();
        input.remove_prefix(piece.size());
    }
    reader.EndOfInput();
    if (reader.state() == ok::HttpMessageReader::State::Reading) std::abort();
    if (reader.state() == ok::HttpMessageReader::State::Done) {
        if (reader.body().size() > limits.bodyBytes || reader.headers().size() > limits.headerCount) std::abort();
        if ((reader.status() < 200 && reader.status() != 101) || reader.status() > 999) std::abort();
        ok::CloudGameConfig::ReadList(reader.body());
    }
    return 0;
}
