#include "Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace ok::app {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ToLong(const std::string& text, long& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

bool ToDouble(const std::string& text, double& out) {
    const char* begin = text.data();
    if (!text.empty() && text[0] == '+') ++begin;
    auto [p, ec] = std::from_chars(begin, text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

std::optional<std::vector<ScriptCommand>> Script::Parse(const std::string& text, std::string& error) {
    std::vector<ScriptCommand> commands;
    std::istringstream in(text);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const auto w = Words(line);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = lineNumber;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        };
        auto arity = [&](std::size_t n) { return w.size() == n + 1; };
        const std::string& verb = w[0];
        if (verb == "frames") {
            c.kind = ScriptCommand::Kind::Frames;
            if (!arity(1) || !ToLong(w[1], c.count) || c.count < 0) return fail("frames needs a whole number N >= 0");
        } else if (verb == "seconds") {
            c.kind = ScriptCommand::Kind::Seconds;
            if (!arity(1) || !ToDouble(w[1], c.amount) || c.amount < 0) return fail("seconds needs a number S >= 0");
        } else if (verb == "tap-spot") {
            c.kind = ScriptCommand::Kind::TapSpot;
            if (!arity(1) || !ToLong(w[1], c.count) || c.count < 0) return fail("tap-spot needs a spot id");
        } else if (verb == "tap-world") {
            c.kind = ScriptCommand::Kind::TapWorld;
            if (!arity(2) || !ToDouble(w[1], c.amount) || !ToDouble(w[2], c.amount2)) return fail("tap-world needs X Y");
        } else if (verb == "press") {
            c.kind = ScriptCommand::Kind::Press;
            if (!arity(1)) return fail("press needs a button name");
            c.name = w[1];
        } else if (verb == "hold") {
            c.kind = ScriptCommand::Kind::Hold;
            if (!arity(2) || !ToDouble(w[2], c.amount) || c.amount < 0) return fail("hold needs a button name and seconds");
            c.name = w[1];
        } else if (verb == "clock") {
            c.kind = ScriptCommand::Kind::Clock;
            if (!arity(1) || (w[1][0] != '+' && w[1][0] != '-') || !ToDouble(w[1], c.amount))
                return fail("clock needs a signed number of seconds, such as +3600");
        } else if (verb == "leave" && arity(0)) {
            c.kind = ScriptCommand::Kind::Leave;
        } else if (verb == "return" && arity(0)) {
            c.kind = ScriptCommand::Kind::Return;
        } else if (verb == "restart" && arity(0)) {
            c.kind = ScriptCommand::Kind::Restart;
        } else if (verb == "state" && arity(0)) {
            c.kind = ScriptCommand::Kind::State;
        } else if (verb == "expect") {
            c.kind = ScriptCommand::Kind::Expect;
            if (w.size() < 3) return fail("expect needs a state path and a JSON value");
            c.name = w[1];
            for (std::size_t i = 2; i < w.size(); ++i) c.value += (i > 2 ? " " : "") + w[i];
        } else {
            return fail("unknown command \"" + verb + "\" or wrong number of arguments");
        }
        commands.push_back(std::move(c));
    }
    return commands;
}

}  // namespace ok::app
