/*
 * Asks the configuration server for the list of balance files or for one file, and hands the
 * outcome to a callback. Both calls build on the same request and end in a lambda that logs a
 * failed request and passes an empty optional. The list is parsed here by ReadList, while a file's
 * text goes on unparsed.
 */
#include "config/CloudGameConfig.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "config/ConfigJson.h"
#include "platform/AppSettings.h"
#include "platform/IHttpClient.h"
#include "platform/Log.h"

namespace ok {

OK_CONFIG_RECORD(GameConfigFileData, id, name, timestamp)
OK_CONFIG_RECORD(ConfigListResponse, configs)

namespace {
HttpRequestOptions Request(const char* path) {
    HttpRequestOptions request;
    request.url = AppSettings::Get().server + path;
    request.timeoutSeconds = CloudGameConfig::Timeout;
    return request;
}
}  // namespace

// Both a refused value and malformed JSON are caught here, so neither reaches the HTTP callback as
// an exception. An object without "configs" still gives a list, with the record's default.
std::optional<ConfigListResponse> CloudGameConfig::ReadList(std::string_view body) {
    try {
        const nlohmann::json document = ConfigJson::Parse(body, kMaxListBytes);
        ConfigListResponse list;
        ConfigJson::Read(document, list);
        return list;
    } catch (const std::exception& e) {
        Log::Error(std::string("Couldn't read the list of balance files: ") + e.what());
        return std::nullopt;
    }
}

void CloudGameConfig::GetGameConfigList(ListCallback callback) const {
    // The lambda owns the callback and does not capture this, so the CloudGameConfig object need
    // not outlive the request.
    HttpClient::Get().Send(Request(ListPath), [callback = std::move(callback)](const HttpResult& result) {
        std::optional<ConfigListResponse> list;
        if (result.Ok()) {
            list = ReadList(result.body);
        } else {
            Log::Error("Request error: Error " + result.error + ", message: " + result.body);
        }
        if (callback) callback(std::move(list));
    });
}

void CloudGameConfig::GetGameConfigFile(const std::string& id, FileCallback callback) const {
    HttpRequestOptions request = Request(FilePath);
    request.method = "POST";
    // The id came from the server: it only ever travels inside a JSON string, never a path.
    request.body = nlohmann::json{{"id", id}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    HttpClient::Get().Send(request, [callback = std::move(callback)](const HttpResult& result) {
        std::optional<std::string> text;
        if (result.Ok()) {
            text = result.body;
        } else {
            Log::Error(result.error);
        }
        if (callback) callback(std::move(text));
    });
}

}  // namespace ok
