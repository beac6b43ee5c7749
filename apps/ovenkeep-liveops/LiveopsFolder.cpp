/*
 * Lists and reads the files of one root folder for the routes. A requested name is first checked
 * as text, then joined to a fixed subfolder, and ReadInside opens it and decides on the opened
 * descriptor whether it may be served. Listing goes through the same read, so an entry was
 * readable when it was listed. Failures come back as an empty optional or a left-out entry.
 */
#include "LiveopsFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace ok {

namespace {
constexpr std::size_t kLongestName = 128;

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Compares whole path components, not characters: /srv/rootx/a is not under /srv/root. The folder
// itself does not count as being under it, since at least one component must follow.
bool IsUnder(const fs::path& path, const fs::path& folder) {
    auto [end, at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end() && at != path.end();
}

class OpenFile {
public:
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a named pipe; the pipe
    // is then turned down as not a regular file.
    explicit OpenFile(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};
}  // namespace

std::optional<ServedFile> LiveopsFolder::ReadInside(const fs::path& path) const {
    // Checked on the opened file itself, not on the name, so a link swapped in between the check
    // and the read cannot lead anywhere else.
    OpenFile file(path);
    if (file.fd() < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(file.fd(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(st.st_size) > kLargestServedFile) return std::nullopt;
    std::error_code ec;
    // The kernel's link for the descriptor names the file that was really opened, with links
    // already followed. The root is made canonical too, or a root reached through a link would
    // match nothing.
    const fs::path real = fs::read_symlink("/proc/self/fd/" + std::to_string(file.fd()), ec);
    if (ec) return std::nullopt;
    const fs::path realRoot = fs::canonical(root_, ec);
    if (ec || !IsUnder(real, realRoot)) return std::nullopt;

    ServedFile served;
    served.modified = static_cast<std::int64_t>(st.st_mtime);
    served.bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t filled = 0;
    // A read may return fewer bytes than asked for, so it goes on until the size from fstat is
    // reached. Bytes appended after fstat are not read.
    while (filled < served.bytes.size()) {
        const ssize_t n = ::read(file.fd(), served.bytes.data() + filled, served.bytes.size() - filled);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;  // shrank since fstat: serve what is there
        filled += static_cast<std::size_t>(n);
    }
    served.bytes.resize(filled);
    return served;
}

LiveopsFolder::LiveopsFolder(fs::path root) : root_(std::move(root)) {}

// Without a slash and without a leading dot, neither "a/b" nor ".." can pass, so the joined name
// stays one component. An empty name fails too.
bool LiveopsFolder::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > kLongestName || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
}

// Suffixes are compared case-sensitively: "a.png" is an image, "a.PNG" falls through to plain
// bytes.
std::string LiveopsFolder::ContentTypeFor(std::string_view name) {
    if (EndsWith(name, ".json")) return "application/json";
    if (EndsWith(name, ".txt")) return "text/plain; charset=utf-8";
    if (EndsWith(name, ".png")) return "image/png";
    if (EndsWith(name, ".jpg") || EndsWith(name, ".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

// A missing configs folder gives an empty list, not an error. Each document is read in full, since
// its display name and timestamp may come from inside it.
std::vector<ConfigEntry> LiveopsFolder::ListConfigs() const {
    std::vector<ConfigEntry> list;
    std::error_code ec;
    fs::directory_iterator it(root_ / "configs", ec);
    if (ec) return list;
    for (const auto& entry : it) {
        const fs::path& path = entry.path();
        if (path.extension() != ".json") continue;
        ConfigEntry c;
        c.id = path.stem().string();
        if (!IsSafeName(c.id)) continue;  // could never be asked for
        // Only what could also be fetched: no folders, pipes or links out of the root.
        auto file = ReadInside(path);
        if (!file) continue;
        c.name = path.filename().string();
        c.timestamp = file->modified;
        auto doc = nlohmann::json::parse(file->bytes, nullptr, false);
        if (doc.is_object()) {
            // An empty or non-string name keeps the file name set above.
            if (auto n = doc.find("name"); n != doc.end() && n->is_string() && !n->get<std::string>().empty())
                c.name = n->get<std::string>();
            if (auto t = doc.find("timestamp"); t != doc.end() && t->is_number_integer())
                c.timestamp = t->get<std::int64_t>();
        }
        list.push_back(std::move(c));
    }
    // Directory order is unspecified; sorting gives clients the same order each time.
    std::sort(list.begin(), list.end(), [](const ConfigEntry& a, const ConfigEntry& b) { return a.id < b.id; });
    return list;
}

std::optional<std::string> LiveopsFolder::ReadConfig(std::string_view id) const {
    if (!IsSafeName(id)) return std::nullopt;
    auto file = ReadInside(root_ / "configs" / (std::string(id) + ".json"));
    if (!file) return std::nullopt;
    return std::move(file->bytes);
}

std::optional<std::string> LiveopsFolder::ReadOkpFile(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    auto file = ReadInside(root_ / "okp" / std::string(name));
    if (!file) return std::nullopt;
    return std::move(file->bytes);
}

}  // namespace ok
