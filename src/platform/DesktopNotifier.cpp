/*
 * Shows desktop notifications by running an external command found on PATH. Available and Show
 * both search afresh, so Show still returns false if the tool has gone since the check. Show
 * blocks until the command exits.
 */
#include "platform/DesktopNotifier.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

extern char** environ;

namespace ok {
namespace {

constexpr std::string_view kTool = "notify-send";

std::string FindTool() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return {};
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        // Empty PATH entries are skipped, though by convention they mean the current directory.
        if (!dir.empty()) {
            const std::filesystem::path candidate = std::filesystem::path(dir) / kTool;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return {};
}

}  // namespace

bool DesktopNotifier::Available() { return !FindTool().empty(); }

bool DesktopNotifier::Show(const LocalNotification& notification) {
    const std::string tool = FindTool();
    if (tool.empty()) return false;
    // An empty title would make the text the title; the app's name stands in.
    std::string title = notification.title.empty() ? std::string("Oven Keep") : notification.title;
    std::string text = notification.text;
    std::string app = "--app-name=Oven Keep";
    std::string separator = "--";
    std::string program = tool;
    // The array holds pointers into the local strings, which must stay alive and unchanged until
    // the spawn. No shell is involved, so quotes and spaces in the text need no escaping, and "--"
    // keeps a title such as "-5 cookies" from being read as an option.
    std::vector<char*> argv{program.data(), app.data(), separator.data(), title.data(), text.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, tool.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace ok
