/*
 * Turns one control request into calls on LiveopsControl and answers in JSON. GET and HEAD report
 * the clock and the counts; POST names an operation, whose fields are checked before the control
 * is changed. Successful operations answer with that same status report, so a test sees the result
 * of its change at once.
 */
#include "LiveopsControlRoute.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace ok {

namespace {
using nlohmann::json;

LiveopsAnswer Reply(int status, json body) {
    LiveopsAnswer a;
    a.status = status;
    a.contentType = "application/json";
    // The replace handler writes a substitute character for bytes that are not UTF-8, where the
    // default handler would throw.
    a.body = body.dump(-1, ' ', false, json::error_handler_t::replace);
    a.path = std::string(kControlPath);
    return a;
}

LiveopsAnswer Refused(std::string why) { return Reply(400, json{{"error", std::move(why)}}); }

// Leaves out untouched when the field is absent or not an integer; 5.0 is a floating-point number
// in JSON terms and is turned down.
bool IntegerField(const json& j, const char* name, std::int64_t& out) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) return false;
    out = it->get<std::int64_t>();
    return true;
}

bool Plausible(std::int64_t seconds) { return seconds >= -LiveopsControl::kFarthest && seconds <= LiveopsControl::kFarthest; }

LiveopsAnswer Status(const LiveopsControl& control) {
    json requests = json::object();
    for (const auto& [path, count] : control.Counts()) requests[path] = count;
    return Reply(200, json{{"time", control.Now()}, {"requests", std::move(requests)}});
}
}  // namespace

LiveopsAnswer ControlAnswer(LiveopsControl& control, const LiveopsRequest& request) {
    if (request.method == "GET" || request.method == "HEAD") return Status(control);
    if (request.method != "POST") {
        LiveopsAnswer a = LiveopsRoutes::Refusal(405);
        a.headers.emplace_back("Allow", "GET, HEAD, POST");
        a.path = std::string(kControlPath);
        return a;
    }
    // With exceptions off, a malformed body gives a discarded value, which is not an object and so
    // is refused on the next line.
    const json j = json::parse(request.body, nullptr, false);
    if (!j.is_object() || !j.contains("op") || !j["op"].is_string()) return Refused("expected {\"op\":...}");
    const std::string op = j["op"].get<std::string>();
    std::int64_t n = 0;
    if (op == "time-shift" || op == "time-at" || op == "freeze") {
        const char* field = op == "time-shift" ? "seconds" : "timestamp";
        const bool given = IntegerField(j, field, n);
        // Only freeze may go without its number; it then holds the clock at its present reading. A
        // number that is given must also lie within kFarthest of 1970.
        if ((!given && op != "freeze") || (given && !Plausible(n))) return Refused(std::string(field) + " must be a whole number");
        if (op == "time-shift") control.ShiftTime(n);
        else if (op == "time-at") control.SetTimeTo(n);
        else control.Freeze(given ? n : control.Now());
        return Status(control);
    }
    if (op == "unfreeze") {
        control.Unfreeze();
        return Status(control);
    }
    if (op == "reset-counts") {
        control.ResetCounts();
        return Status(control);
    }
    const bool hasPath = j.contains("path") && j["path"].is_string();
    const std::string path = hasPath ? j["path"].get<std::string>() : std::string();
    // Checked before any path operation, so the one reason left for SetRule to fail further down
    // is a full table.
    if (hasPath && !LiveopsControl::IsControllablePath(path)) return Refused("path must be /... of printable characters");
    if (op == "clear") {
        // A clear without a path drops the rules of all paths.
        if (hasPath) control.ClearRule(path);
        else control.ClearRules();
        return Status(control);
    }
    if (!hasPath) return Refused("path is missing");
    LiveopsRule rule;
    if (op == "answer") {
        // The range check comes before the narrowing to int, so the cast cannot change the value.
        if (!IntegerField(j, "status", n) || n < 100 || n > 599) return Refused("status must be 100..599");
        rule.status = static_cast<int>(n);
        if (j.contains("body")) {
            if (!j["body"].is_string()) return Refused("body must be a string");
            rule.body = j["body"].get<std::string>();
        }
    } else if (op == "hang") {
        rule.kind = LiveopsRule::Kind::Hang;
    } else if (op == "reset") {
        rule.kind = LiveopsRule::Kind::Reset;
    } else {
        return Refused("unknown op");
    }
    if (control.SetRule(path, std::move(rule))) return Status(control);
    return Refused("too many rules");
}

}  // namespace ok
