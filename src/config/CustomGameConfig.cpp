/*
 * Keeps the replacement balance document as one file in the data folder, with file errors turned
 * into return values or log lines.
 */
#include "config/CustomGameConfig.h"

#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Log.h"

namespace ok {

std::filesystem::path CustomGameConfig::GetFullPath() const { return DataFolder::Path() / FileName; }

bool CustomGameConfig::IsAvailable() const {
    std::error_code ec;
    // The error_code overload makes a failed lookup answer false instead of throwing; a folder of
    // that name is also false.
    return std::filesystem::is_regular_file(GetFullPath(), ec);
}

std::optional<std::string> CustomGameConfig::Load() const { return ReadWholeFile(GetFullPath()); }

bool CustomGameConfig::Save(std::string_view data) const {
    std::string error;
    if (WriteFileAtomic(GetFullPath(), data, &error)) return true;
    Log::Error("Couldn't save custom game config: " + error);
    return false;
}

void CustomGameConfig::Clear() const {
    std::error_code ec;
    const std::filesystem::path path = GetFullPath();
    // With no file there, remove returns false but leaves ec clear, so clearing twice is not an
    // error.
    if (std::filesystem::remove(path, ec) || !ec) return;
    Log::Error("Couldn't delete " + path.string() + ": " + ec.message());
}

}  // namespace ok
