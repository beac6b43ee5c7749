#pragma once
// The folder the liveops service serves:
//   ROOT/configs/<id>.json   balance documents offered to the developer picker
//   ROOT/okp/<file>          the special-event document, its picture, the latest-version file
// Names from requests are checked before they touch the disk: only [A-Za-z0-9_.-], no leading
// dot, so nothing outside these two folders can be reached.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ok {

struct ConfigEntry {
    std::string id;    // file stem
    std::string name;  // the document's "name", else the file name
    std::int64_t timestamp = 0;  // the document's "timestamp", else the file's modification time
};

class LiveopsFolder {
public:
    explicit LiveopsFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // Sorted by id; documents that cannot be read still appear under their file name.
    std::vector<ConfigEntry> ListConfigs() const;
    // None for an unsafe or unknown id.
    std::optional<std::string> ReadConfig(std::string_view id) const;
    // A file of ROOT/okp; none for an unsafe or unknown name.
    std::optional<std::string> ReadOkpFile(std::string_view name) const;

    static bool IsSafeName(std::string_view name);
    static std::string ContentTypeFor(std::string_view name);

private:
    std::filesystem::path root_;
};

}  // namespace ok
