/*
 * Checks a script's text and turns it into a list of commands without running any of them. Each
 * line loses its comment, is split into words that remember their position, and is matched by its
 * first word to a branch that validates the arguments and fills one ScriptCommand. Values that may
 * contain spaces, such as JSON or log text, are cut from the original line through those positions
 * instead of being joined from words. The first bad line ends the parse with its number and
 * reason, so a caller gets the full list or nothing.
 */
#include "Script.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <string_view>

namespace ok::app {
namespace {

// A line's words together with their places in it. The two lists run in parallel, so a word must
// not be added without its span.
struct Words : std::vector<std::string> {
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // where each word stands in the line
    // The line from word `first` to the end of word `last - 1`, spaces kept (a JSON string may hold several).
    [[nodiscard]] std::string Raw(const std::string& line, std::size_t first, std::size_t last) const {
        // Needs first < last and last no greater than the number of words. Spans hold a start and
        // an exclusive end, so the difference is the length including the spaces between.
        return line.substr(spans[first].first, spans[last - 1].second - spans[first].first);
    }
};

Words Split(const std::string& line) {
    Words words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        const std::size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Trailing whitespace leaves i at start, so no empty word is ever stored. Callers rely on
        // this when they look at a word's first character.
        if (i > start) {
            words.push_back(line.substr(start, i - start));
            words.spans.emplace_back(start, i);
        }
    }
    return words;
}

// The whole text must be a whole number within the range of long; "12x", "1.5" and a leading plus
// are refused.
bool ToLong(const std::string& text, long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

bool ToDouble(const std::string& text, double& out) {
    const char* begin = text.data();
    // from_chars does not accept a leading plus, which scripts write for shifts such as +3600, so
    // it is stepped over here.
    if (!text.empty() && text[0] == '+') ++begin;
    auto [p, ec] = std::from_chars(begin, text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan"; the finite check keeps both out of waits and
    // coordinates.
    return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

bool IsOperator(std::string_view word) {
    static constexpr std::array<std::string_view, 6> kOps{"==", "!=", "<", "<=", ">", ">="};
    for (std::string_view op : kOps) {
        if (word == op) return true;
    }
    return false;
}

// "a.b.0" or "length(a.b)"; no empty part.
bool IsPath(std::string_view path) {
    constexpr std::string_view kLength = "length(";
    if (path.starts_with(kLength)) {
        if (!path.ends_with(')')) return false;
        // Keeps what stands between the parentheses: "length(towers)" has 14 characters, less 7
        // for the opening and 1 for the closing, which leaves the 6 of "towers".
        path = path.substr(kLength.size(), path.size() - kLength.size() - 1);
    }
    if (path.empty() || path.front() == '.' || path.back() == '.') return false;
    // Two dots in a row would mean an empty part. Parentheses are refused here because the outer
    // length() is already gone, so it cannot be nested.
    return path.find("..") == std::string_view::npos && path.find_first_of("()") == std::string_view::npos;
}

// The false makes parse return a discarded value for bad text instead of throwing.
bool IsJson(const std::string& text) { return !nlohmann::json::parse(text, nullptr, false).is_discarded(); }

// "PATH [OP] VALUE..." from word `first` to word `last` (exclusive) into c; false when malformed.
bool ParseComparison(const Words& w, const std::string& line, std::size_t first, std::size_t last, ScriptCommand& c) {
    // At least one word must follow the path, which also makes the operator lookup below valid.
    if (last <= first + 1 || !IsPath(w[first])) return false;
    c.name = w[first];
    std::size_t at = first + 1;
    // The operator is optional; without one, c.op keeps its default. "wave >= 3" gives the name
    // "wave", the operator ">=" and the value "3".
    if (IsOperator(w[at])) c.op = w[at++];
    // An operator was the last word, so there is no value.
    if (at >= last) return false;
    c.value = w.Raw(line, at, last);
    return true;
}

// A document id as the store names its files: letters, digits and underscores.
bool IsDocumentId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char ch : id) {
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
    }
    return true;
}

// "+HH:MM" / "-HH:MM" as seconds east of UTC, within the zones the world has (-14:00..+14:00).
bool ToZone(const std::string& text, double& seconds) {
    long hours = 0, minutes = 0;
    // The length is tested first, so the fixed positions of the sign, the colon and both digit
    // pairs exist.
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return false;
    if (!ToLong(text.substr(1, 2), hours) || !ToLong(text.substr(4, 2), minutes) || minutes > 59) return false;
    // "-05:30" becomes -(5 * 3600 + 30 * 60) = -19800.
    seconds = static_cast<double>((text[0] == '-' ? -1 : 1) * (hours * 3600 + minutes * 60));
    // The limit is 50400 seconds either way, so "+14:00" passes and "+14:30" does not.
    return std::abs(seconds) <= 14 * 3600;
}

// "server ..." into c; the reason when malformed.
std::optional<std::string> ParseServer(const Words& w, const std::string& line, ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    // A bare "server" leaves this empty, matches no branch and gets the usage text.
    const std::string what = w.size() > 1 ? w[1] : "";
    auto path = [](const std::string& p) { return !p.empty() && p[0] == '/'; };
    // The sign is required here, which keeps a relative shift distinct from the absolute "time at
    // T".
    if (what == "time" && w.size() == 3 && (w[2][0] == '+' || w[2][0] == '-') && ToDouble(w[2], c.amount)) {
        c.kind = Kind::ServerShift;
    } else if (what == "time" && w.size() == 4 && w[2] == "at" && ToLong(w[3], c.count)) {
        c.kind = Kind::ServerTimeAt;
    } else if ((what == "off" || what == "on") && w.size() == 2) {
        c.kind = what == "off" ? Kind::ServerOff : Kind::ServerOn;
    } else if (what == "answer" && w.size() >= 4 && path(w[2]) && ToLong(w[3], c.count) && c.count >= 100 && c.count <= 599) {
        c.kind = Kind::ServerAnswer;
        c.key = w[2];
        // The body is optional and is taken from the line as written, spaces included.
        if (w.size() > 4) c.value = w.Raw(line, 4, w.size());
    } else if (what == "hang" && w.size() == 3 && path(w[2])) {
        c.kind = Kind::ServerHang;
        c.key = w[2];
    } else if (what == "clear" && (w.size() == 2 || (w.size() == 3 && path(w[2])))) {
        c.kind = Kind::ServerClear;
        if (w.size() == 3) c.key = w[2];
    } else if (what == "file" && w.size() >= 3) {
        c.kind = Kind::ServerFile;
        c.key = w[2];
        if (w.size() > 3) c.value = w.Raw(line, 3, w.size());
    } else {
        return "server needs time +S, time at T, off, on, answer PATH STATUS [BODY], hang PATH, clear [PATH] or "
               "file NAME TEXT (paths start with /, a status is 100..599)";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<ScriptCommand>> Script::Parse(const std::string& text, std::string& error) {
    using Kind = ScriptCommand::Kind;
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        // Comments are cut before anything else is looked at, so no argument can contain a hash
        // sign, not even inside a JSON string.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const Words w = Split(line);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = lineNumber;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        // Counts the words after the verb.
        auto arity = [&](std::size_t n) { return w.size() == n + 1; };
        // For verbs without arguments. The chain below calls it only after the verb has matched,
        // so c.kind is not changed by the other comparisons. With surplus words it returns false,
        // and the line ends in the final error branch.
        auto plain = [&](Kind kind) {
            c.kind = kind;
            return arity(0);
        };
        const std::string& verb = w[0];
        if (verb == "frames") {
            c.kind = Kind::Frames;
            if (!arity(1) || !ToLong(w[1], c.count) || c.count < 0) return fail("frames needs a whole number N >= 0");
        } else if (verb == "seconds") {
            c.kind = Kind::Seconds;
            if (!arity(1) || !ToDouble(w[1], c.amount) || c.amount < 0) return fail("seconds needs a number S >= 0");
        } else if (verb == "tap-spot" || verb == "tap-tower") {
            c.kind = verb == "tap-spot" ? Kind::TapSpot : Kind::TapTower;
            if (!arity(1) || !ToLong(w[1], c.count) || c.count < 0) return fail(verb + " needs a spot id");
        } else if (verb == "tap-drone") {
            c.kind = Kind::TapDrone;
            // The number of taps when none is given; ToLong overwrites it otherwise.
            c.count = 1;
            if (w.size() > 2 || (w.size() == 2 && (!ToLong(w[1], c.count) || c.count < 1 || c.count > 10)))
                return fail("tap-drone needs no value, or a number of taps from 1 to 10");
        } else if (verb == "tap-world") {
            c.kind = Kind::TapWorld;
            if (!arity(2) || !ToDouble(w[1], c.amount) || !ToDouble(w[2], c.amount2)) return fail("tap-world needs X Y");
        } else if (verb == "press" || verb == "hold-down") {
            c.kind = verb == "press" ? Kind::Press : Kind::HoldDown;
            if (!arity(1)) return fail(verb + " needs a button name");
            c.name = w[1];
        } else if (verb == "open") {
            c.kind = Kind::Open;
            if (!arity(1)) return fail("open needs a panel name");
            c.name = w[1];
        } else if (verb == "hold") {
            c.kind = Kind::Hold;
            if (!arity(2) || !ToDouble(w[2], c.amount) || c.amount < 0) return fail("hold needs a button name and seconds");
            c.name = w[1];
        } else if (verb == "clock") {
            c.kind = Kind::Clock;
            if (!arity(1) || (w[1][0] != '+' && w[1][0] != '-') || !ToDouble(w[1], c.amount))
                return fail("clock needs a signed number of seconds, such as +3600");
        } else if ((verb == "tap-outside" && plain(Kind::TapOutside)) || (verb == "release" && plain(Kind::Release)) ||
                   (verb == "skip-advert" && plain(Kind::SkipAdvert)) || (verb == "leave" && plain(Kind::Leave)) ||
                   (verb == "return" && plain(Kind::Return)) || (verb == "restart" && plain(Kind::Restart)) ||
                   (verb == "state" && plain(Kind::State)) || (verb == "mark" && plain(Kind::Mark)) ||
                   (verb == "crash" && plain(Kind::Crash))) {
            // no arguments
        } else if (verb == "expect") {
            c.kind = Kind::Expect;
            if (!ParseComparison(w, line, 1, w.size(), c)) return fail("expect needs a state path and a JSON value");
            if (!IsJson(c.value)) return fail("the expected value is not JSON: " + c.value);
        } else if (verb == "wait-until") {
            c.kind = Kind::WaitUntil;
            std::size_t last = w.size();
            c.amount = kDefaultWaitSeconds;
            // Five words is the least that leaves a path and a value in front of "max N", as in
            // "wait-until wave 3 max 10". In a shorter line "max" is treated as part of the
            // comparison.
            if (w.size() >= 5 && w[w.size() - 2] == "max") {
                if (!ToDouble(w.back(), c.amount) || c.amount <= 0) return fail("wait-until max needs seconds > 0");
                // Leaves "max" and its number out of the value, which would otherwise not be valid
                // JSON.
                last -= 2;
            }
            if (!ParseComparison(w, line, 1, last, c)) return fail("wait-until needs a state path and a JSON value");
            if (!IsJson(c.value)) return fail("the awaited value is not JSON: " + c.value);
        } else if (verb == "expect-same" || verb == "expect-absent") {
            c.kind = verb == "expect-same" ? Kind::ExpectSame : Kind::ExpectAbsent;
            if (!arity(1) || !IsPath(w[1])) return fail(verb + " needs a state path");
            c.name = w[1];
        } else if (verb == "expect-log" || verb == "expect-no-log" || verb == "wait-until-log") {
            c.kind = verb == "expect-log" ? Kind::ExpectLog : verb == "expect-no-log" ? Kind::ExpectNoLog : Kind::WaitUntilLog;
            std::size_t last = w.size();
            c.amount = kDefaultWaitSeconds;
            // Four words is the least here, since the log text may be a single word. Only
            // wait-until-log has a limit; for the two expect verbs "max" is part of the text
            // sought.
            if (c.kind == Kind::WaitUntilLog && w.size() >= 4 && w[w.size() - 2] == "max") {
                if (!ToDouble(w.back(), c.amount) || c.amount <= 0) return fail("wait-until-log max needs seconds > 0");
                last -= 2;
            }
            if (last < 2) return fail(verb + " needs the text of a log line");
            c.name = w.Raw(line, 1, last);
        } else if (verb == "expect-change") {
            c.kind = Kind::ExpectChange;
            double n = 0;
            // The right side has to be a number, unlike in expect, where any JSON value will do.
            if (!arity(3) || !IsPath(w[1]) || !IsOperator(w[2]) || !ToDouble(w[3], n))
                return fail("expect-change needs a state path, a comparison (== != < <= > >=) and a number");
            c.name = w[1];
            c.op = w[2];
            c.amount = n;
        } else if (verb == "advert") {
            const bool ready = w.size() == 4 && w[1] == "ready" && (w[3] == "yes" || w[3] == "no");
            const bool failure = w.size() >= 3 && w[1] == "error";
            if (!ready && !failure) return fail("advert needs \"ready PLACEMENT yes|no\" or \"error TEXT\"");
            c.kind = ready ? Kind::AdvertReady : Kind::AdvertError;
            // A placement is one word, while an error text runs to the end of the line.
            c.name = ready ? w[2] : w.Raw(line, 2, w.size());
            c.count = ready && w[3] == "yes" ? 1 : 0;
        } else if (verb == "give") {
            const bool soft = arity(2) && w[1] == "soft";
            const bool hard = arity(2) && w[1] == "hard";
            // Anything but soft gets GiveHard for the moment; the check that follows rejects other
            // words before the command is stored.
            c.kind = soft ? Kind::GiveSoft : Kind::GiveHard;
            if ((!soft && !hard) || !ToLong(w[2], c.count) || c.count < 0)
                return fail("give needs soft or hard and a whole number N >= 0");
        } else if (verb == "set-wave") {
            c.kind = Kind::SetWave;
            if (!arity(1) || !ToLong(w[1], c.count) || c.count < 0 || c.count > 1000000)
                return fail("set-wave needs a wave number from 0");
        } else if (verb == "grant-chest") {
            c.kind = Kind::GrantChest;
            if (!arity(1) || (w[1] != "small" && w[1] != "medium" && w[1] != "large"))
                return fail("grant-chest needs small, medium or large");
            c.name = w[1];
        } else if (verb == "spawn") {
            c.kind = Kind::Spawn;
            if (!arity(2) || !ToLong(w[2], c.count) || c.count < 1 || c.count > 100000)
                return fail("spawn needs an enemy kind and a level from 1");
            c.name = w[1];
        } else if (verb == "doc") {
            c.kind = Kind::Doc;
            // The text itself is not checked, so a script can store a document that is not valid
            // JSON.
            if (w.size() < 3 || !IsDocumentId(w[1])) return fail("doc needs a document id ([A-Za-z0-9_]) and its text");
            c.key = w[1];
            c.value = w.Raw(line, 2, w.size());
        } else if (verb == "pref" || verb == "expect-pref") {
            c.kind = verb == "pref" ? Kind::Pref : Kind::ExpectPref;
            // The key may hold spaces ("Rate Game"): the number is the last word, an operator before it.
            std::size_t keyEnd = w.size() - 1;
            // Moves keyEnd back over the operator. In "expect-pref Rate Game >= 3" it goes from 4
            // to 3, and the key is words 1 and 2, "Rate Game". For pref an operator is not looked
            // for and would become part of the key.
            if (c.kind == Kind::ExpectPref && w.size() >= 4 && IsOperator(w[keyEnd - 1])) c.op = w[--keyEnd];
            // keyEnd below 2 means no word is left for the key. The value is read as a long and
            // then held to the 32-bit range.
            if (w.size() < 3 || keyEnd < 2 || !ToLong(w.back(), c.count) || c.count < INT32_MIN || c.count > INT32_MAX)
                return fail(verb + " needs a key and a whole number");
            c.key = w.Raw(line, 1, keyEnd);
        } else if (verb == "zone") {
            c.kind = Kind::Zone;
            if (!arity(1) || !ToZone(w[1], c.amount)) return fail("zone needs a UTC offset such as +02:00 or -05:30");
        } else if (verb == "app-version") {
            c.kind = Kind::AppVersion;
            if (!arity(1)) return fail("app-version needs a version text such as 89.0.0");
            c.value = w[1];
        } else if (verb == "balance") {
            c.kind = Kind::Balance;
            if (!arity(1)) return fail("balance needs a file");
            c.value = w[1];
        } else if (verb == "server") {
            // ParseServer returns a reason only on failure; an empty result means c is filled in.
            if (auto why = ParseServer(w, line, c)) return fail(*why);
        } else if (verb == "expect-doc") {
            c.kind = Kind::ExpectDoc;
            if (w.size() < 4 || !IsDocumentId(w[1]) || (w[2][0] != '/' && w[2] != "\"\""))
                return fail("expect-doc needs a document id, a JSON pointer (/a/0/b) and a JSON value");
            c.key = w[1];
            // The splitter cannot produce an empty word, so a script writes two quote marks for
            // the empty pointer.
            c.name = w[2] == "\"\"" ? "" : w[2];
            // Built only to be checked: the constructor throws on bad syntax, such as a tilde not
            // followed by 0 or 1, and the script then fails here with its line number.
            try {
                (void)nlohmann::json::json_pointer(c.name);
            } catch (const nlohmann::json::exception&) {
                return fail("not a JSON pointer: " + w[2]);
            }
            std::size_t at = 3;
            // Four words were required above, so w[3] exists; it may be an operator or already the
            // value.
            if (IsOperator(w[at])) c.op = w[at++];
            if (at >= w.size()) return fail("expect-doc needs a JSON value");
            c.value = w.Raw(line, at, w.size());
            if (!IsJson(c.value)) return fail("the expected value is not JSON: " + c.value);
        } else {
            return fail("unknown command \"" + verb + "\" or wrong number of arguments");
        }
        // Reached only when every check for the line has passed, so the list holds no half-filled
        // command.
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace ok::app
