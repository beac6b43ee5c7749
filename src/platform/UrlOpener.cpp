/*
 * Checks web addresses and passes the accepted ones to whichever opener is installed. The check
 * sits in UrlOpener::Open alone: the openers themselves take what they are given, so calling one
 * directly through Get skips it. With nothing installed the logging opener answers, and it returns
 * false because no browser was asked.
 */
#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "platform/Log.h"

extern char** environ;

namespace ok {
namespace {

std::shared_ptr<IUrlOpener>& Installed() {
    static std::shared_ptr<IUrlOpener> opener;
    return opener;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

IUrlOpener& UrlOpener::Get() {
    static LoggingUrlOpener fallback;
    IUrlOpener* installed = Installed().get();
    return installed != nullptr ? *installed : fallback;
}

void UrlOpener::Set(std::shared_ptr<IUrlOpener> opener) { Installed() = std::move(opener); }

bool UrlOpener::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWith(url, "https://")) rest = url.substr(8);
    else if (StartsWith(url, "http://")) rest = url.substr(7);
    else return false;
    if (rest.empty() || rest.front() == '/' || rest.size() > 2000) return false;
    for (const char c : url) {
        // Where char is signed, bytes from 0x80 up would compare as negative and be refused as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning("Refused to open a page that is not a web address: " + std::string(url.substr(0, 200)));
        return false;
    }
    return Get().Open(url);
}

bool LoggingUrlOpener::Open(std::string_view url) {
    Log::Info("Would open " + std::string(url));
    return false;
}

bool SystemUrlOpener::Open(std::string_view url) {
    std::string program = "xdg-open";
    // A string_view need not end in a null character, so the argument list gets its own terminated
    // copy.
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("The browser could not be started: " + std::string(std::strerror(error)));
        return false;
    }
    // Some desktops keep the launcher running as long as the browser; it is reaped beside the
    // game instead of holding up the frame.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    Log::Info("Opened " + address);
    return true;
}

}  // namespace ok
