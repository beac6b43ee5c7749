/*
 * Works out where saved data and shipped assets live. Both lookups run again on each call, so a
 * changed override or environment variable takes effect at the next Path(); the data lookup also
 * creates its folder.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/Log.h"

#ifndef OK_ASSETS_DIR
#define OK_ASSETS_DIR "assets"
#endif

namespace fs = std::filesystem;

namespace ok {

std::optional<fs::path>& DataFolder::Override() {
    static std::optional<fs::path> folder;
    return folder;
}

void DataFolder::SetOverride(std::optional<fs::path> folder) { Override() = std::move(folder); }

fs::path DataFolder::Path() {
    fs::path folder;
    // The first source that is set wins, and empty variables count as unset. The last resort
    // depends on the directory the process was started from.
    if (Override()) {
        folder = *Override();
    } else if (const char* dir = std::getenv("OVENKEEP_DATA_DIR"); dir && *dir) {
        folder = dir;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = fs::path(xdg) / "ovenkeep";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = fs::path(home) / ".local" / "share" / "ovenkeep";
    } else {
        folder = fs::current_path() / "ovenkeep-data";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A failure is only logged and the path is still returned, so callers meet the error when they
    // open a file there.
    if (ec) Log::Error("Couldn't create the data folder " + folder.string() + ": " + ec.message());
    return folder;
}

int DataFolder::SweepInterruptedSaves() {
    const fs::path folder = Path();
    int removed = SweepInterruptedWrites(folder);
    // The last step of each path is opened without following a link; "cache" is checked here.
    std::error_code ec;
    if (!fs::is_symlink(folder / "cache", ec) && !ec) removed += SweepInterruptedWrites(folder / "cache" / "images");
    if (removed > 0) Log::Info("Removed " + std::to_string(removed) + " unfinished saves of an interrupted run.");
    return removed;
}

fs::path AssetsFolder::Path() {
    if (const char* dir = std::getenv("OVENKEEP_ASSETS_DIR"); dir && *dir) return dir;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // Climbs from the executable's folder and stops before the root: /opt/game/bin/app tries
        // /opt/game/bin, /opt/game, then /opt. Requiring game_config.json keeps an unrelated
        // "assets" folder from being picked.
        for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
            if (fs::exists(p / "assets" / "game_config.json", ec)) return p / "assets";
        }
    }
    return OK_ASSETS_DIR;
}

}  // namespace ok
