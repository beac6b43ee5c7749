#pragma once
// The time server's clock: GET server + "/time", answered {"version":1,"timestamp":<seconds>}.
// An answer is believed only when it is a plausible current time; anything else (an error,
// garbage, a float, 0, 1970, beyond the timestamp range, an oversized body) counts as no answer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "config/HttpRequest.h"
#include "time/IServerTimeProvider.h"

namespace ok {

class ServerTimeProvider final : public IServerTimeProvider {
public:
    struct Response {
        std::int32_t version = 0;  // read and ignored
        std::int32_t timestamp = 0;
    };
    // Nothing the server can honestly say is older than the game (2017-01-01 00:00 UTC).
    static constexpr std::int32_t kEarliestPlausible = 1'483'228'800;

    // server: the liveops base address ("http://127.0.0.1:8765"); the deployment setting's by default.
    explicit ServerTimeProvider(HttpRequest httpRequest = {}, std::string server = DefaultServer());

    void GetTime(Callback callback) override;
    std::string GetTimestampUrl() const { return server_ + "/time"; }

    // The server's timestamp of an answer body, or nothing with the reason logged.
    static std::optional<std::int32_t> ParseAnswer(std::string_view body);

private:
    static std::string DefaultServer();

    HttpRequest httpRequest_;
    std::string server_;
};

}  // namespace ok
