// ovenkeep-liveops: serves the time, the special event, the latest version and the balance files
// to the game from a folder, until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <pthread.h>

#include "LiveopsCommandLine.h"
#include "LiveopsServer.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

// Parses the command line, blocks the stop signals, starts the server on a background thread, then
// parks the main thread until a signal ends the run. Blocking must come before Start, because a
// new thread inherits its creator's signal mask. The exit code is 2 for bad arguments, 1 when
// Start fails, and 0 after help or a signalled stop.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = ok::LiveopsCommandLine::Parse(args, error);
    if (!cl) {
        std::fprintf(stderr, "ovenkeep-liveops: %s\n%s", error.c_str(), ok::LiveopsCommandLine::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(ok::LiveopsCommandLine::Usage(), stdout);
        return 0;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(cl->server.root, ec))
        ok::Log::Warning("The folder to serve does not exist: " + cl->server.root.string() + "; every file answers 404.");

    // Every thread started from here on leaves the two signals to sigwait below.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    ok::LiveopsServer server(cl->server);
    if (!server.Start(&error)) {
        ok::Log::Error("ovenkeep-liveops: " + error);
        return 1;
    }
    if (cl->server.host != "127.0.0.1" && cl->server.host != "localhost" && cl->server.host != "::1")
        ok::Log::Warning("Serving on " + cl->server.host + ": other machines can reach this service.");
    std::printf("ovenkeep-liveops: serving %s at %s (port %d) until Ctrl-C or SIGTERM\n",
                cl->server.root.string().c_str(), server.BaseUrl().c_str(), server.Port());
    // When stdout is a pipe or a file it is fully buffered, so without this flush a launching
    // script would not see the line while main sits in sigwait.
    std::fflush(stdout);
    // Port 0 becomes a real number only in Start, so the file cannot be written earlier; a failed
    // write is logged and serving goes on.
    if (cl->portFile && !ok::WriteFileAtomic(*cl->portFile, std::to_string(server.Port()) + "\n", &error))
        ok::Log::Error("Couldn't write the port file: " + error);

    int received = 0;
    sigwait(&signals, &received);
    ok::Log::Info(std::string("ovenkeep-liveops: stopping on ") + (received == SIGINT ? "SIGINT" : "SIGTERM"));
    server.Stop();
    if (cl->portFile) std::filesystem::remove(*cl->portFile, ec);
    return 0;
}
