#pragma once
// The replacement balance file a developer downloaded: "custom_game_config.json" in the data
// folder, the document's text exactly as the server sent it.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ok {

class CustomGameConfig {
public:
    static constexpr const char* FileName = "custom_game_config.json";

    bool IsAvailable() const;
    // None when there is no file or it cannot be read.
    std::optional<std::string> Load() const;
    // Replaces the whole file at once; false (logged) when it could not be written.
    bool Save(std::string_view data) const;
    void Clear() const;
    std::filesystem::path GetFullPath() const;
};

}  // namespace ok
