#pragma once
// The app-private persistent-data folder: $OVENKEEP_DATA_DIR, else $XDG_DATA_HOME/ovenkeep,
// else ~/.local/share/ovenkeep. Tests point it at a temporary folder with SetOverride.
#include <filesystem>
#include <optional>

namespace ok {

class DataFolder {
public:
    // The folder, created on first use.
    static std::filesystem::path Path();
    static void SetOverride(std::optional<std::filesystem::path> folder);
    // At start-up: removes the temporary files of saves that a crash or a kill cut short, in the
    // folder and in the picture cache under it. Returns how many.
    static int SweepInterruptedSaves();

private:
    static std::optional<std::filesystem::path>& Override();
};

// Where shipped content lives: $OVENKEEP_ASSETS_DIR, else "assets" beside the executable's
// parent folders, else the source tree's assets folder baked in at build time.
class AssetsFolder {
public:
    static std::filesystem::path Path();
    static std::filesystem::path File(const std::filesystem::path& relative) { return Path() / relative; }
};

}  // namespace ok
