/*
 * Asks the time server for a timestamp and turns the answer into a moment with the local zone's
 * offset. GetTime sends the request, ParseAnswer reads the body and checks its range, and
 * TimeUtils adds the offset. An unsuccessful, unreadable or implausible answer reaches the
 * callback as an empty optional.
 */
#include "time/ServerTimeProvider.h"

#include <exception>
#include <utility>

#include "config/ConfigJson.h"
#include "platform/AppSettings.h"
#include "platform/Log.h"
#include "time/TimeUtils.h"

namespace ok {

OK_CONFIG_RECORD(ServerTimeProvider::Response, version, timestamp)

ServerTimeProvider::ServerTimeProvider(HttpRequest httpRequest, std::string server)
    : httpRequest_(httpRequest), server_(std::move(server)) {}

std::string ServerTimeProvider::DefaultServer() { return AppSettings::Get().server; }

std::optional<std::int32_t> ServerTimeProvider::ParseAnswer(std::string_view body) {
    Response response;
    try {
        ConfigJson::Read(ConfigJson::Parse(body, HttpRequest::kSmallAnswer), response);
    } catch (const std::exception& e) {
        Log::Warning(std::string("The time server's answer could not be read: ") + e.what());
        return std::nullopt;
    }
    // The latest ordinary timestamp is the last second a saved document can hold as a time.
    if (response.timestamp < kEarliestPlausible || response.timestamp > TimeUtils::kLatestTimestamp) {
        // Reached by anything below 1483228800 and, at the upper end, by 2147483647 alone, the
        // value reserved as kPrestigeSentinel.
        Log::Warning("The time server answered an implausible time: " + std::to_string(response.timestamp));
        return std::nullopt;
    }
    return response.timestamp;
}

void ServerTimeProvider::GetTime(Callback callback) {
    if (!callback) return;
    httpRequest_.SendRequest(
        GetTimestampUrl(), std::nullopt,
        [callback = std::move(callback)](const HttpResponse& answer) {
            std::optional<LocalTime> time;
            if (answer.Success && answer.Data) {
                if (auto timestamp = ParseAnswer(*answer.Data)) time = TimeUtils::ToLocalDateTime(*timestamp);
            }
            // Placed outside the success check so that a failed request is reported too;
            // SecureTime relies on this to end its refresh.
            callback(time);
        },
        HttpRequest::kSmallAnswer);
}

}  // namespace ok
