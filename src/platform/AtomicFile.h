#pragma once
// Whole-file reads and crash-safe writes. A write goes to a temporary file beside the target,
// is flushed to disk and renamed over it, so an interrupted save leaves the old file whole.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ok {

// Returns false and fills error (when given) on any failure; the old file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);
// None when the file does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace ok
