/*
 * Turns the command line into an exit status: 2 for bad arguments, 0 after printing help,
 * otherwise whatever the game run returns.
 */
#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "GameRunner.h"

int main(int argc, char** argv) {
    std::string error;
    const auto cl = ok::app::CommandLine::Parse(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "ovenkeep: %s\n%s", error.c_str(), ok::app::CommandLine::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(ok::app::CommandLine::Usage(), stdout);
        return 0;
    }
    return ok::app::GameRunner(*cl).Run();
}
