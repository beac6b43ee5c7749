/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, stopping at the
 * first error with a message for the caller. Each flag checks its own value here, but whether
 * flags fit together is left to GameRunner, for example that --record needs --headless. Alongside
 * the parsed fields it collects the arguments that shape a run, which GameRunner writes into a
 * journal's header. The word "sim" ends the pass and hands everything after it to the simulator's
 * own parser.
 */
#include "CommandLine.h"

#include <charconv>
#include <string_view>

#include "StressMode.h"

namespace ok::app {

namespace {
// Accepts the text only if all of it is one number that fits T. "60" passes; "60x" fails because
// reading stops before the x, and an empty text, a leading space or a plus sign fails as well. On
// failure out may still have been written, as with "60x", so callers use it only after a true
// result.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: ovenkeep [--headless] [--frames N] [--script FILE] [--state-json]\n"
           "                [--screenshot OUT.png] [--data-dir DIR] [--seed N] [--record FILE | --replay FILE]\n"
           "                [--stress N] [--report-timing]\n"
           "       ovenkeep sim [OPTIONS]\n"
           "  with no option the game opens in a window\n"
           "  --headless      run without a window at fixed 60 Hz frames\n"
           "  --frames N      stop after N frames\n"
           "  --data-dir DIR  keep saved documents in DIR instead of the default data folder\n"
           "  --seed N        seed of the run's random source\n"
           "  --script FILE   play a scenario (see the README), headless or in the window\n"
           "  --screenshot OUT.png  (window) save the last frame drawn as a PNG\n"
           "  --state-json    print the game's state as JSON at the end\n"
           "  --record FILE   (headless, with --script or sim) write a journal of the run's actions\n"
           "  --replay FILE   (headless) play a journal back on a fresh data folder and compare the end\n"
           "  --stress N      (developer) a busy battle of N enemies and 15 towers, window or headless\n"
           "  --report-timing (developer) print when the first frame was presented, then the fps\n"
           "  --help          this text\n"
           "commands:\n"
           "  ovenkeep sim [OPTIONS]   the balance simulator (ovenkeep sim --help for its options)\n"
           "window without a display: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ovenkeep ...\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Takes the argument after the flag and moves i onto it, so the loop's own step goes on to
        // the next option. Whatever follows is taken as the value, even with a leading dash:
        // "--script --headless" names a file called --headless.
        auto value = [&](const char* flag) -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        // Only counts as the command when no other plain word came before it. Options placed
        // before it have already been parsed as the game's own; from here on the words go unparsed
        // into both lists, "sim" itself included.
        if (arg == "sim" && cl.rest.empty()) {
            // The simulator reads its own options.
            for (; i < argc; ++i) {
                cl.rest.emplace_back(argv[i]);
                cl.replayable.emplace_back(argv[i]);
            }
            break;
        }
        // Copies the flag and its value by looking ahead without moving i, since the branch below
        // still has to consume the value. From "--headless --seed 7 --record out" only "--seed 7"
        // is kept. If the value is missing nothing is copied, and the branch reports the error.
        const bool keptForReplay = arg == "--script" || arg == "--seed";
        if (keptForReplay && i + 1 < argc) {
            cl.replayable.emplace_back(arg);
            cl.replayable.emplace_back(argv[i + 1]);
        }
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--state-json") {
            cl.stateJson = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later in the line still ends in an error
            // instead of the help.
            cl.help = true;
        } else if (arg == "--frames") {
            auto v = value("--frames");
            long n = 0;
            if (!v) return std::nullopt;
            // A signed number may parse with a minus, hence the separate test; 0 is accepted.
            if (!ParseNumber(*v, n) || n < 0) {
                error = "--frames needs a whole number of frames, got \"" + std::string(*v) + "\"";
                return std::nullopt;
            }
            cl.frames = n;
        } else if (arg == "--seed") {
            auto v = value("--seed");
            // Unsigned and 32 bits wide, so the parser itself refuses "-1" and anything above
            // 4294967295.
            std::uint32_t n = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(*v, n)) {
                error = "--seed needs a whole number, got \"" + std::string(*v) + "\"";
                return std::nullopt;
            }
            cl.seed = n;
        } else if (arg == "--stress") {
            auto v = value("--stress");
            int n = 0;
            if (!v) return std::nullopt;
            // 0 is refused because it is the value the field has when the flag is absent.
            if (!ParseNumber(*v, n) || n < 1 || n > StressMode::kMaxEnemies) {
                error = "--stress needs a number of enemies from 1 to " + std::to_string(StressMode::kMaxEnemies) +
                        ", got \"" + std::string(*v) + "\"";
                return std::nullopt;
            }
            cl.stress = n;
        } else if (arg == "--report-timing") {
            cl.reportTiming = true;
        } else if (arg == "--script") {
            auto v = value("--script");
            if (!v) return std::nullopt;
            cl.script = std::string(*v);
        } else if (arg == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) return std::nullopt;
            cl.screenshot = std::string(*v);
        } else if (arg == "--record" || arg == "--replay") {
            auto v = value(arg == "--record" ? "--record" : "--replay");
            if (!v) return std::nullopt;
            (arg == "--record" ? cl.record : cl.replay) = std::string(*v);
        } else if (arg == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return std::nullopt;
            cl.dataDir = std::string(*v);
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option \"" + std::string(arg) + "\"";
            return std::nullopt;
        } else {
            // Plain words, and empty arguments too, are collected without an error here;
            // GameRunner rejects the first one as an unknown command.
            cl.rest.emplace_back(arg);
        }
    }
    return cl;
}

}  // namespace ok::app
