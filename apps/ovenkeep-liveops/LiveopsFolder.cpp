#include "LiveopsFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/AtomicFile.h"

namespace fs = std::filesystem;

namespace ok {

namespace {
constexpr std::size_t kLongestName = 128;

bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

std::int64_t ModificationTime(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_mtime);
}
}  // namespace

LiveopsFolder::LiveopsFolder(fs::path root) : root_(std::move(root)) {}

bool LiveopsFolder::IsSafeName(std::string_view name) {
    if (name.empty() || name.size() > kLongestName || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
}

std::string LiveopsFolder::ContentTypeFor(std::string_view name) {
    if (EndsWith(name, ".json")) return "application/json";
    if (EndsWith(name, ".txt")) return "text/plain; charset=utf-8";
    if (EndsWith(name, ".png")) return "image/png";
    if (EndsWith(name, ".jpg") || EndsWith(name, ".jpeg")) return "image/jpeg";
    return "application/octet-stream";
}

std::vector<ConfigEntry> LiveopsFolder::ListConfigs() const {
    std::vector<ConfigEntry> list;
    std::error_code ec;
    fs::directory_iterator it(root_ / "configs", ec);
    if (ec) return list;
    for (const auto& entry : it) {
        const fs::path& path = entry.path();
        std::error_code fileEc;
        if (path.extension() != ".json" || !entry.is_regular_file(fileEc)) continue;
        ConfigEntry c;
        c.id = path.stem().string();
        if (!IsSafeName(c.id)) continue;  // could never be asked for
        c.name = path.filename().string();
        c.timestamp = ModificationTime(path);
        if (auto text = ReadWholeFile(path)) {
            auto doc = nlohmann::json::parse(*text, nullptr, false);
            if (doc.is_object()) {
                if (auto n = doc.find("name"); n != doc.end() && n->is_string() && !n->get<std::string>().empty())
                    c.name = n->get<std::string>();
                if (auto t = doc.find("timestamp"); t != doc.end() && t->is_number_integer())
                    c.timestamp = t->get<std::int64_t>();
            }
        }
        list.push_back(std::move(c));
    }
    std::sort(list.begin(), list.end(), [](const ConfigEntry& a, const ConfigEntry& b) { return a.id < b.id; });
    return list;
}

std::optional<std::string> LiveopsFolder::ReadConfig(std::string_view id) const {
    if (!IsSafeName(id)) return std::nullopt;
    return ReadWholeFile(root_ / "configs" / (std::string(id) + ".json"));
}

std::optional<std::string> LiveopsFolder::ReadOkpFile(std::string_view name) const {
    if (!IsSafeName(name)) return std::nullopt;
    return ReadWholeFile(root_ / "okp" / std::string(name));
}

}  // namespace ok
