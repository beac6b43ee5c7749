#pragma once
// The folder the liveops service serves:
//   ROOT/configs/<id>.json   balance documents offered to the developer picker
//   ROOT/okp/<file>          the special-event document, its picture, the latest-version file
// Names from requests are checked before they touch the disk: only [A-Za-z0-9_.-], no leading
// dot. A served file must also really lie under ROOT once every link is followed, so a link
// placed in the folder cannot lead out of it; files over kLargestServedFile are not served.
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

struct ServedFile {
    std::string bytes;
    std::int64_t modified = 0;  // seconds since 1970
};

class LiveopsFolder {
public:
    static constexpr std::size_t kLargestServedFile = 8u << 20;

    explicit LiveopsFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // Sorted by id; documents that are not JSON objects still appear under their file name,
    // files that could not be fetched (links out, folders, pipes, unreadable) do not.
    std::vector<ConfigEntry> ListConfigs() const;
    // None for an unsafe or unknown id.
    std::optional<std::string> ReadConfig(std::string_view id) const;
    // A file of ROOT/okp; none for an unsafe or unknown name.
    std::optional<std::string> ReadOkpFile(std::string_view name) const;

    static bool IsSafeName(std::string_view name);
    static std::string ContentTypeFor(std::string_view name);

private:
    // None unless path is a regular file whose real path lies under the root's.
    std::optional<ServedFile> ReadInside(const std::filesystem::path& path) const;

    std::filesystem::path root_;
};

}  // namespace ok
