#pragma once
// Whole-file reads and crash-safe writes. A write goes to a temporary file beside the target
// ("<name>.tmp<pid>-<n>"), is flushed to disk and renamed over it, and the folder is flushed
// after the rename, so an interrupted save or a power loss leaves the old file or the new one.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ok {

// Returns false and fills error (when given) on any failure; the old file is then untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// One file of a batch: what to write, and afterwards whether it was written and if not why.
struct AtomicWrite {
    std::filesystem::path path;
    std::string_view bytes;
    bool written = false;
    std::string error;
};
// Each file as WriteFileAtomic writes it, but all of them at once: every temporary file is made
// and flushed, then each renamed over its target, then each folder flushed once for the lot.
// A crash leaves each file old or new, as one write would.
void WriteFilesAtomic(std::span<AtomicWrite> files);
// Removes the temporary files that writers killed mid-save left in folder: regular files only
// (never a link, never into a sub-folder), named like ours, of a process that is gone. Returns
// how many were removed.
int SweepInterruptedWrites(const std::filesystem::path& folder);
// None when the file does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace ok
