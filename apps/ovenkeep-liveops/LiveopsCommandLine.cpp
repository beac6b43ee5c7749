/*
 * Turns the program's arguments into server options, a port-file name and a help flag. Parse walks
 * the list once from left to right and stops at the first bad argument. The folder to serve is
 * settled after the loop, because the defaults apply just when no --root was seen.
 */
#include "LiveopsCommandLine.h"

#include <algorithm>
#include <filesystem>

#include "platform/DataFolder.h"

namespace ok {

const char* LiveopsCommandLine::Usage() {
    return "usage: ovenkeep-liveops [--root DIR] [--port N] [--host ADDRESS] [--port-file FILE] [--control]\n"
           "  --root DIR        folder to serve (configs/*.json, okp/...); default: the build's liveops folder\n"
           "                    (assets/liveops and the latest-version file written from the game's version)\n"
           "  --port N          port to listen on; 0 picks a free one (default 8765)\n"
           "  --host ADDRESS    address to bind (default 127.0.0.1, loopback only)\n"
           "  --port-file FILE  write the port to FILE once serving (for scripts; removed on exit)\n"
           "  --control         answer GET/POST /control from loopback peers (tests: clock, faults, counts)\n"
           "  --help            this text\n";
}

// On failure the reason goes into error and nothing is returned; on success error is left
// untouched. A repeated flag overwrites its earlier value, and --help does not end the walk, so a
// bad argument after it still fails.
std::optional<LiveopsCommandLine> LiveopsCommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    LiveopsCommandLine cl;
    cl.server.port = 8765;
    bool rootGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            cl.help = true;
            continue;
        }
        if (flag == "--control") {
            cl.server.control = true;
            continue;
        }
        if (flag != "--root" && flag != "--port" && flag != "--host" && flag != "--port-file") {
            error = "unknown argument " + flag;
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--root") {
            cl.server.root = value;
            rootGiven = true;
        } else if (flag == "--host") {
            cl.server.host = value;
        } else if (flag == "--port-file") {
            cl.portFile = value;
        } else {
            // The length limit comes before std::stoi, which would throw on a number too large for
            // int. "70000" passes here and fails the range check; "-1" and "80a" fail here and
            // become -1.
            bool digits = value.size() <= 5 && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
            int port = digits ? std::stoi(value) : -1;
            if (port < 0 || port > 65535) {
                error = "--port wants a number from 0 to 65535, not " + value;
                return std::nullopt;
            }
            cl.server.port = port;
        }
    }
#ifdef OK_LIVEOPS_DIR
    // The build's own folder is used just when it exists on this machine; otherwise the shipped
    // assets are the fallback.
    if (!rootGiven && std::filesystem::is_directory(OK_LIVEOPS_DIR)) cl.server.root = OK_LIVEOPS_DIR;
#endif
    if (!rootGiven && cl.server.root.empty()) cl.server.root = AssetsFolder::File("liveops");
    return cl;
}

}  // namespace ok
