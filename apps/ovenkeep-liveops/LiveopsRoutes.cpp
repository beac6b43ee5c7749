/*
 * Maps a complete request to an answer without touching a socket. Answer splits the target at the
 * question mark, decodes the path, picks the handler and afterwards turns a wrong method on a
 * known path into a 405. The handlers read through LiveopsFolder and the injected clock and keep
 * no state between requests, so they can be called from several workers.
 */
#include "LiveopsRoutes.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "config/LiveopsEndpoints.h"
#include "platform/Log.h"

namespace ok {

namespace {
LiveopsAnswer Json(std::string text) {
    LiveopsAnswer a;
    a.contentType = "application/json";
    a.body = std::move(text);
    return a;
}

LiveopsAnswer Text(int status, std::string text) {
    LiveopsAnswer a;
    a.status = status;
    a.body = std::move(text);
    return a;
}

// Gives -1 for a character that is not a hex digit, which Decode uses to tell a real escape from a
// stray percent sign.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
}  // namespace

// The folder is held by reference and must outlive this object.
LiveopsRoutes::LiveopsRoutes(const LiveopsFolder& folder, std::function<std::int64_t()> now)
    : folder_(folder), now_(std::move(now)) {}

std::string LiveopsRoutes::Decode(std::string_view text, bool plusAsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must be present and valid, else the percent sign is copied as it stands.
        // "%2F" gives 2 * 16 + 15 = 47, a slash, while "%2" and "%zz" come out unchanged.
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += plusAsSpace && text[i] == '+' ? ' ' : text[i];
        }
    }
    return out;
}

// The first field with the name wins: in "id=a&id=b" it is a. A name without an equals sign gives
// an empty string, which callers can tell from an absent field.
std::optional<std::string> LiveopsRoutes::FormField(std::string_view form, std::string_view name) {
    while (!form.empty()) {
        const std::size_t amp = form.find('&');
        const std::string_view field = form.substr(0, amp);
        const std::size_t eq = field.find('=');
        // Split first and decoded afterwards, so an encoded "&" or "=" inside a value does not cut
        // it short.
        if (Decode(field.substr(0, eq), true) == name)
            return eq == std::string_view::npos ? std::string() : Decode(field.substr(eq + 1), true);
        if (amp == std::string_view::npos) break;
        form.remove_prefix(amp + 1);
    }
    return std::nullopt;
}

LiveopsAnswer LiveopsRoutes::Refusal(int status) {
    return Text(status, status == 404 ? "Not found." : "Request refused.");
}

LiveopsAnswer LiveopsRoutes::Answer(const LiveopsRequest& request) const {
    const std::string_view target = request.target;
    const std::size_t question = target.find('?');
    // The query is cut off before decoding, so an encoded question mark stays part of the path. A
    // plus sign keeps its meaning here, since only form text uses it for a space.
    const std::string path = Decode(target.substr(0, question), false);
    const std::string_view query = question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
    const bool get = request.method == "GET" || request.method == "HEAD";

    LiveopsAnswer answer;
    const char* allow = nullptr;
    if (path == "/time") {
        // With the wrong method the handler is not run; the empty answer is replaced by the 405
        // below.
        answer = get ? Time() : LiveopsAnswer{};
        allow = "GET, HEAD";
    } else if (path == "/okp/get_config_list.php") {
        answer = get ? ConfigList() : LiveopsAnswer{};
        allow = "GET, HEAD";
    } else if (path == "/okp/get_config_file.php") {
        if (request.method == "POST") answer = ConfigFile(request, query);
        allow = "POST";
    } else if (StartsWith(path, "/okp/") && path.find('/', 5) == std::string::npos && path.size() > 5) {
        // The test for a further slash ran on the decoded path, so "/okp/a%2Fb" ends in the 404 as
        // "/okp/a/b" does. The five skipped characters are the prefix "/okp/".
        answer = get ? OkpFile(path.substr(5)) : LiveopsAnswer{};
        allow = "GET, HEAD";
    } else {
        answer = Refusal(404);
    }
    // A null allow marks an unknown path, whose 404 must not be turned into a 405.
    const bool methodFits = allow && (std::string_view(allow) == "POST" ? request.method == "POST" : get);
    if (allow && !methodFits) {
        answer = Refusal(405);
        answer.headers.emplace_back("Allow", allow);
    }
    answer.path = path;
    return answer;
}

LiveopsAnswer LiveopsRoutes::Time() const {
    // The game reads a 32-bit timestamp: a clock beyond that range is reported at its end.
    const std::int64_t t = std::clamp<std::int64_t>(now_(), std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
    return Json(nlohmann::json{{"version", 1}, {"timestamp", t}}.dump());
}

LiveopsAnswer LiveopsRoutes::ConfigList() const {
    nlohmann::json list = nlohmann::json::array();
    for (auto& c : folder_.ListConfigs()) list.push_back({{"id", c.id}, {"name", c.name}, {"timestamp", c.timestamp}});
    // Names come from documents and the disk; replacing bytes that are not UTF-8 keeps one odd
    // name from making dump throw and losing the whole list.
    return Json(nlohmann::json{{"configs", std::move(list)}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Looks for the id in a JSON body, then in a form body, then in the query. A missing or unsafe id
// is a 400, a well-formed one without a file a 404.
LiveopsAnswer LiveopsRoutes::ConfigFile(const LiveopsRequest& request, std::string_view query) const {
    std::optional<std::string> id;
    const auto body = nlohmann::json::parse(request.body, nullptr, false);
    if (body.is_object() && body.contains("id") && body["id"].is_string()) {
        id = body["id"].get<std::string>();
    } else if (StartsWith(request.contentType, "application/x-www-form-urlencoded")) {
        id = FormField(request.body, "id");  // a plain form post
    }
    // Asked just when the body named no id; an id that is present but empty counts as named and
    // fails the name check.
    if (!id) id = FormField(query, "id");
    if (!id) return Text(400, "Expected a body {\"id\":\"...\"}.");
    if (!LiveopsFolder::IsSafeName(*id)) return Text(400, "Bad config id.");
    auto text = folder_.ReadConfig(*id);
    if (!text) return Text(404, "No such config.");
    return Json(std::move(*text));
}

LiveopsAnswer LiveopsRoutes::OkpFile(const std::string& name) const {
    if (!LiveopsFolder::IsSafeName(name)) return Refusal(404);
    auto bytes = folder_.ReadOkpFile(name);
    if (!bytes) return Refusal(404);
    // The game would give up on it anyway: say so here, where the file can be mended.
    if (const std::size_t cap = liveops::AnswerCapFor("/okp/" + name); bytes->size() > cap) {
        Log::Error("liveops: okp/" + name + " is " + std::to_string(bytes->size()) + " bytes, over the game's cap of " +
                   std::to_string(cap) + "; not served");
        return Text(500, "File too large to serve.");
    }
    LiveopsAnswer a;
    a.contentType = LiveopsFolder::ContentTypeFor(name);
    a.body = std::move(*bytes);
    return a;
}

}  // namespace ok
