#pragma once
// ovenkeep-liveops [--root DIR] [--port N] [--host ADDRESS] [--port-file FILE]
#include <optional>
#include <string>
#include <vector>

#include "LiveopsServer.h"

namespace ok {

struct LiveopsCommandLine {
    LiveopsOptions server;           // root defaults to the shipped assets/liveops folder
    std::optional<std::string> portFile;  // the bound port is written here once serving
    bool help = false;

    // None, with the reason in error, for an unknown flag or a bad value.
    static std::optional<LiveopsCommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace ok
